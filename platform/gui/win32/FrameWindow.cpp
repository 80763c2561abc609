#include "platform/gui/win32/FrameWindow.h"

#include <windowsx.h>

namespace gui {
namespace {

constexpr UINT kInterruptMessage = WM_USER;
constexpr LRESULT kHandled = 0;

/// Empties an optional when it goes out of scope.
template <typename Value>
class Emptier
{
public:
    explicit Emptier(std::optional<Value>& target) : slot(target) {}
    ~Emptier() { slot.reset(); }
    Emptier(const Emptier&) = delete;
    Emptier& operator=(const Emptier&) = delete;

private:
    std::optional<Value>& slot;
};

WPARAM flagIfDown(int key, WPARAM flag)
{
    return GetAsyncKeyState(key) < 0 ? flag : 0;
}

} // namespace

FrameWindow::FrameWindow(const CRect& size, FrameOwner& frameOwner)
    : owner(frameOwner), frame(size, frameOwner, *this), mouse(frame, window),
      backBuffer(size.width(), size.height()), dirtyAreas{size}
{}

bool FrameWindow::attach(HWND parent)
{
    return window.create(ChildWindow::Kind::Blank, WS_CLIPCHILDREN | WS_CLIPSIBLINGS, parent, frame.getBounds(),
                         weak_from_this());
}

void FrameWindow::interrupt()
{
    if (const HWND handle = window.get(); handle && !window.belongsToThisThread())
        PostMessageA(handle, kInterruptMessage, 0, 0);
}

void FrameWindow::close()
{
    frame.close();
    dismissNestedLoop();
    finishTextBox(TextBox::Outcome::Abandoned);
    window.destroy();
}

void FrameWindow::invalidate(const CRect& area)
{
    if (area.isEmpty())
        return;
    if (const HWND handle = window.get()) {
        const RECT exposed = toWin32(area);
        InvalidateRect(handle, &exposed, FALSE);
    }

    // Areas that overlap become one, so that no view is drawn twice for a single picture.
    CRect merged = area;
    const auto absorb = [&merged](const CRect& other) {
        const bool overlaps = other.overlaps(merged);
        if (overlaps)
            merged = merged.unitedWith(other);
        return overlaps;
    };
    while (std::erase_if(dirtyAreas, absorb) > 0)
        continue;
    dirtyAreas.push_back(merged);
}

void FrameWindow::paintNow()
{
    if (!dirtyAreas.empty() && window.belongsToThisThread())
        UpdateWindow(window.get());
}

void FrameWindow::paint(HDC device)
{
    for (const CRect& area : std::exchange(dirtyAreas, {})) {
        const CDrawContext::Scope scope(backBuffer, area);
        frame.draw(backBuffer);
    }
    backBuffer.getSurface().show(device);
}

template <typename Handle>
void FrameWindow::takeInput(Handle handle)
{
    if (!frame.isOpen())
        return;
    owner.showPosted();
    handle();
    if (frame.isOpen())
        owner.showPosted();
    paintNow();
}

bool FrameWindow::onHostWheel(float distance)
{
    POINT pointer{};
    if (!window.get() || !GetCursorPos(&pointer))
        return false;
    const WPARAM keys = flagIfDown(VK_SHIFT, MK_SHIFT) | flagIfDown(VK_CONTROL, MK_CONTROL);
    bool taken = false;
    takeInput([&] { taken = mouse.wheel(pointer, keys, distance); });
    return taken;
}

bool FrameWindow::onHostKey(const vst::VstKeyCode& key)
{
    return textBox && textBox->type(key);
}

void FrameWindow::prepareForNestedLoop()
{
    if (GetCapture() == window.get())
        ReleaseCapture();
    paintNow();
}

void FrameWindow::dismissNestedLoop()
{
    if (menu)
        EndMenu();
    if (dialogs)
        dialogs->dismiss();
}

std::optional<MenuPath> FrameWindow::runMenu(const Menu& entries, const COptionMenuScheme& scheme, CPoint where)
{
    if (!window.get() || menu || dialogs)
        return std::nullopt;
    prepareForNestedLoop();
    const Emptier emptier(menu);
    const auto choice = menu.emplace(entries, scheme).run(window.get(), where);
    return frame.isOpen() ? choice : std::nullopt;
}

bool FrameWindow::runDialog(const std::function<bool(HWND)>& show)
{
    if (!window.get() || dialogs)
        return false;
    prepareForNestedLoop();
    bool answer = false;
    watchForDialogs([&](HWND top) { answer = show(top); });
    return answer && frame.isOpen();
}

void FrameWindow::watchForDialogs(const std::function<void(HWND)>& work)
{
    const HWND top = GetAncestor(window.get(), GA_ROOT);
    const Emptier emptier(dialogs);
    dialogs.emplace(top);
    work(top);
}

void FrameWindow::openTextBox(TextRequest request)
{
    finishTextBox(TextBox::Outcome::Accepted);
    if (const HWND parent = window.get())
        textBox = std::make_unique<TextBox>(parent, std::move(request), weak_from_this());
}

void FrameWindow::finishTextBox(TextBox::Outcome outcome)
{
    if (const auto finished = std::exchange(textBox, nullptr))
        finished->finish(outcome);
}

std::optional<LRESULT> FrameWindow::onMessage(const Message& message)
{
    const auto entered = enter();
    if (!frame.isOpen())
        return std::nullopt;
    if (textBox && message.window == textBox->getWindow())
        return onTextBoxMessage(message);
    return message.window == window.get() ? onFrameMessage(message) : std::nullopt;
}

std::optional<LRESULT> FrameWindow::onFrameMessage(const Message& message)
{
    switch (message.id) {
    case WM_PAINT:
        paint(Painting(message.window).getDc());
        return kHandled;
    case WM_PRINTCLIENT:
        paint(reinterpret_cast<HDC>(message.wParam));
        return kHandled;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_CTLCOLOREDIT:
        if (!textBox)
            return std::nullopt;
        return reinterpret_cast<LRESULT>(textBox->prepareColours(reinterpret_cast<HDC>(message.wParam)));
    case WM_MEASUREITEM:
        if (menu)
            menu->measure(*reinterpret_cast<MEASUREITEMSTRUCT*>(message.lParam));
        return TRUE;
    case WM_DRAWITEM:
        if (menu)
            menu->draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(message.lParam));
        return TRUE;
    case kInterruptMessage:
        dismissNestedLoop();
        return kHandled;
    default:
        return onMouseMessage(message);
    }
}

std::optional<LRESULT> FrameWindow::onMouseMessage(const Message& message)
{
    switch (message.id) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        takeInput([&] { finishTextBox(TextBox::Outcome::Accepted); });
        SetFocus(message.window); // Older versions of Windows send the wheel to the focus.
        takeInput([&] { mouse.press(message); });
        return kHandled;
    case WM_MOUSEMOVE:
        takeInput([&] { mouse.move(message); });
        return kHandled;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        takeInput([&] { mouse.release(message); });
        return kHandled;
    case WM_CAPTURECHANGED:
    case WM_DESTROY:
        if (reinterpret_cast<HWND>(message.lParam) != message.window)
            mouse.cancel();
        return kHandled;
    case WM_TIMER:
        mouse.tick();
        if (frame.isOpen())
            owner.doIdleStuff();
        return kHandled;
    case WM_MOUSEWHEEL: {
        const POINT pointer{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
        const float distance = static_cast<float>(GET_WHEEL_DELTA_WPARAM(message.wParam)) / WHEEL_DELTA;
        bool taken = false;
        takeInput([&] { taken = mouse.wheel(pointer, GET_KEYSTATE_WPARAM(message.wParam), distance); });
        return taken ? std::optional(kHandled) : std::nullopt;
    }
    case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(message.wParam) != message.window)
            return std::nullopt;
        mouse.showCursor();
        return TRUE;
    default:
        return std::nullopt;
    }
}

std::optional<LRESULT> FrameWindow::onTextBoxMessage(const Message& message)
{
    // Where the host's window is a dialog, Return, Escape and Tab would otherwise never arrive.
    if (message.id == WM_GETDLGCODE)
        return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS;

    const auto outcome = TextBox::outcomeOf(message);
    if (!outcome)
        return std::nullopt;
    takeInput([&] { finishTextBox(*outcome); });
    return kHandled;
}

} // namespace gui
