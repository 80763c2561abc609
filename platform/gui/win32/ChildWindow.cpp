#include "platform/gui/win32/ChildWindow.h"

#include "platform/system/CriticalSection.h"
#include "platform/system/win32/OwnModule.h"
#include "platform/vst/FloatEnvironment.h"

#include <mutex>
#include <utility>

namespace gui {
namespace {

constexpr const char* kBlankClassName = "PluginEditorFrame";
constexpr const char* kTextEntryClassName = "EDIT";

/// The class of blank windows. It belongs to the module, so two plug-ins do not meet in it, and Windows counts its
/// users for us: adding it twice and removing it while it has windows both fail harmlessly.
class BlankClass
{
public:
    BlankClass() = default;
    ~BlankClass() { remove(); }
    BlankClass(const BlankClass&) = delete;
    BlankClass& operator=(const BlankClass&) = delete;

    void add() const
    {
        const WNDCLASSA description{
            .lpfnWndProc = DefWindowProcA, .hInstance = module, .lpszClassName = kBlankClassName};
        RegisterClassA(&description);
    }

    void remove() const { UnregisterClassA(kBlankClassName, module); }

private:
    HMODULE module = sys::ownModule();
};

const BlankClass blankClass;

/// Guards the link between every window and its object. Never held while a message is handled.
sys::CriticalSection linkLock;

} // namespace

bool ChildWindow::create(Kind kind, DWORD style, HWND parent, const CRect& area,
                         std::weak_ptr<MessageHandler> messageHandler)
{
    blankClass.add();
    const HWND made = CreateWindowExA(WS_EX_NOPARENTNOTIFY, kind == Kind::Blank ? kBlankClassName : kTextEntryClassName,
                                      "", WS_CHILD | WS_VISIBLE | style, area.left, area.top, area.width(),
                                      area.height(), parent, nullptr, sys::ownModule(), nullptr);
    if (!made)
        return false;

    const std::scoped_lock guard(linkLock);
    handle = made;
    handler = std::move(messageHandler);
    SetWindowLongPtrA(made, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    classProcedure =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(made, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(route)));
    return true;
}

void ChildWindow::destroy()
{
    const bool ownThread = belongsToThisThread();
    if (const HWND window = letGo(); window && ownThread)
        DestroyWindow(window);
    else if (window)
        PostMessageA(window, WM_CLOSE, 0, 0);
    blankClass.remove();
}

HWND ChildWindow::get() const
{
    const std::scoped_lock guard(linkLock);
    return handle;
}

bool ChildWindow::belongsToThisThread() const
{
    return GetWindowThreadProcessId(get(), nullptr) == GetCurrentThreadId();
}

HWND ChildWindow::letGo()
{
    const std::scoped_lock guard(linkLock);
    if (handle) {
        SetWindowLongPtrA(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(classProcedure));
        SetWindowLongPtrA(handle, GWLP_USERDATA, 0);
    }
    return std::exchange(handle, nullptr);
}

LRESULT CALLBACK ChildWindow::route(HWND window, UINT id, WPARAM wParam, LPARAM lParam)
{
    WNDPROC fallback = DefWindowProcA;
    std::shared_ptr<MessageHandler> receiver;
    {
        const std::scoped_lock guard(linkLock);
        if (auto* self = reinterpret_cast<ChildWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA))) {
            fallback = self->classProcedure;
            receiver = self->handler.lock();
            if (id == WM_NCDESTROY)
                self->letGo();
        }
    }

    try {
        const vst::FloatEnvironment environment;
        if (const auto result = receiver ? receiver->onMessage({window, id, wParam, lParam}) : std::nullopt)
            return *result;
    } catch (...) {
        // No exception may pass through Windows into the host; the message gets its default treatment.
    }
    return CallWindowProcA(fallback, window, id, wParam, lParam);
}

} // namespace gui
