#include "tests/support/editor/EditorHost.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <stdexcept>

namespace support {
namespace {

using vst::EffectOpcode;

constexpr UINT kIdleMilliseconds = 25;
constexpr DWORD kPatienceMilliseconds = 20'000;
constexpr const char* kClassName = "EditorHost";

HWND makeHostWindow(const PluginHost& plugin, gui::CPoint corner)
{
    vst::ERect* size = nullptr;
    plugin.dispatch(EffectOpcode::EditorGetRect, 0, 0, &size);
    if (!size)
        throw std::runtime_error("the plug-in has no editor");

    const WNDCLASSA description{.lpfnWndProc = DefWindowProcA, .lpszClassName = kClassName};
    RegisterClassA(&description);
    return CreateWindowExA(0, kClassName, "Editor host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, corner.x, corner.y,
                           size->right - size->left, size->bottom - size->top, nullptr, nullptr, nullptr, nullptr);
}

void pumpMessages()
{
    for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
        // The timer is last in the queue, and on a busy machine it would be due again each time round.
        if (message.message == WM_TIMER && HIWORD(GetQueueStatus(QS_ALLINPUT & ~QS_TIMER)) == 0)
            return;
    }
}

HMENU showingMenu()
{
    const HWND menuWindow = findMenuWindow();
    return menuWindow ? reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU, 0, 0)) : nullptr;
}

void queueClickOnEntry(HMENU menu, const std::string& text)
{
    const auto entries = entriesOf(menu);
    const auto entry = std::ranges::find_if(
        entries, [&](const std::string& shown) { return shown == text || shown == "[x] " + text; });
    RECT area{};
    if (entry == entries.end() || !GetMenuItemRect(nullptr, menu, entry - entries.begin(), &area)) {
        std::cerr << "The menu has no entry \"" << text << "\"\n";
        EndMenu();
        return;
    }
    queueClick({(area.left + area.right) / 2, (area.top + area.bottom) / 2});
}

} // namespace

EditorHost::EditorHost(PluginHost& hostedPlugin, gui::CPoint cornerOnScreen)
    : plugin(hostedPlugin), window(makeHostWindow(hostedPlugin, cornerOnScreen))
{
    SetForegroundWindow(window);
    open();
    SetTimer(window, reinterpret_cast<UINT_PTR>(this), kIdleMilliseconds, onTimer);
}

EditorHost::~EditorHost()
{
    close();
    DestroyWindow(window);
    pumpMessages();
}

void EditorHost::open()
{
    if (plugin.dispatch(EffectOpcode::EditorOpen, 0, 0, window) == 0)
        throw std::runtime_error("the editor did not open");
    settle();
}

void EditorHost::close() const
{
    plugin.dispatch(EffectOpcode::EditorClose);
}

void EditorHost::idle() const
{
    plugin.dispatch(EffectOpcode::EditorIdle);
}

void EditorHost::settle()
{
    lastProgress = GetTickCount();
    pumpMessages();
    idle();
}

bool EditorHost::waitUntil(const std::function<bool()>& condition)
{
    const DWORD start = GetTickCount();
    for (settle(); !condition(); settle()) {
        if (GetTickCount() - start > kPatienceMilliseconds)
            return false;
        Sleep(kIdleMilliseconds);
    }
    return true;
}

Screenshot EditorHost::screenshot()
{
    settle();
    return Screenshot(editorWindow());
}

POINT EditorHost::toScreen(gui::CPoint point) const
{
    POINT onScreen{point.x, point.y};
    ClientToScreen(window, &onScreen);
    return onScreen;
}

void EditorHost::moveTo(gui::CPoint point)
{
    queuePointerMove(toScreen(point));
    settle();
}

void EditorHost::press(gui::CPoint point, Button button)
{
    moveTo(point);
    queueButton(button, true);
    settle();
}

void EditorHost::release(Button button)
{
    queueButton(button, false);
    settle();
}

void EditorHost::click(gui::CPoint point, Button button)
{
    moveTo(point);
    queueClick(toScreen(point), button);
    settle();
}

void EditorHost::drag(gui::CPoint from, gui::CPoint to, Button button)
{
    press(from, button);
    moveTo({(from.x + to.x) / 2, (from.y + to.y) / 2});
    moveTo(to);
    release(button);
}

void EditorHost::wheel(gui::CPoint point, int notches)
{
    moveTo(point);
    queueWheel(notches);
    settle();
}

void EditorHost::type(std::string_view text)
{
    queueText(text);
    settle();
}

void EditorHost::pressKey(int key)
{
    queueKey(key);
    settle();
}

void EditorHost::whenMenuOpens(std::function<void(HMENU)> action)
{
    steps.emplace_back([this, action = std::move(action)] {
        const HMENU menu = showingMenu();
        if (!menu || menu == lastMenu)
            return false;
        lastMenu = menu;
        action(menu);
        return true;
    });
}

void EditorHost::chooseFromNextMenu(const std::vector<std::string>& path)
{
    for (const std::string& text : path)
        whenMenuOpens([text](HMENU menu) { queueClickOnEntry(menu, text); });
}

void EditorHost::whenDialogOpens(std::function<void(HWND)> action)
{
    steps.emplace_back([this, action = std::move(action)] {
        const HWND dialog = findDialog();
        if (!dialog || dialog == lastDialog)
            return false;
        lastDialog = dialog;
        action(dialog);
        return true;
    });
}

void EditorHost::answerNextDialog(int button)
{
    whenDialogOpens([button](HWND dialog) { PostMessageA(dialog, WM_COMMAND, button, 0); });
}

void EditorHost::runNextStep()
{
    if (steps.empty())
        return;
    // The step is out of the queue while it runs, in case it pumps messages itself.
    auto step = std::move(steps.front());
    steps.pop_front();
    if (step())
        lastProgress = GetTickCount();
    else
        steps.push_front(std::move(step));
}

void CALLBACK EditorHost::onTimer(HWND /*window*/, UINT /*message*/, UINT_PTR self, DWORD /*time*/)
{
    auto& host = *reinterpret_cast<EditorHost*>(self);
    host.idle();
    host.runNextStep();

    const HWND modal = findDialog() ? findDialog() : findMenuWindow();
    if (modal && GetTickCount() - host.lastProgress > kPatienceMilliseconds) {
        std::cerr << "Nobody answers the menu or dialog \"" << textOf(modal) << "\" " << messageOf(modal) << '\n';
        std::_Exit(EXIT_FAILURE);
    }
}

} // namespace support
