#include "platform/gui/win32/MouseInput.h"

#include "platform/system/Clock.h"

#include <windowsx.h>

namespace gui {
namespace {

constexpr UINT_PTR kDragTimer = 1;
constexpr UINT kDragTimerMilliseconds = 30;

bool isKeyDown(int key)
{
    return GetKeyState(key) < 0;
}

MouseEvent makeEvent(CPoint where, WPARAM keys)
{
    return {.where = where,
            .left = (keys & MK_LBUTTON) != 0,
            .right = (keys & MK_RBUTTON) != 0,
            .shift = (keys & MK_SHIFT) != 0,
            .control = (keys & MK_CONTROL) != 0,
            .alt = isKeyDown(VK_MENU),
            .windowsKey = isKeyDown(VK_LWIN) || isKeyDown(VK_RWIN)};
}

MouseEvent makeEvent(const Message& message)
{
    return makeEvent({GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)}, message.wParam);
}

MouseEvent seenBy(const CView& view, const MouseEvent& event)
{
    return event.relativeTo(view.getRectInFrame().topLeft());
}

CPoint toClient(HWND window, POINT onScreen)
{
    ScreenToClient(window, &onScreen);
    return {onScreen.x, onScreen.y};
}

LPCSTR systemCursorFor(Cursor cursor)
{
    if (cursor == Cursor::Hand)
        return IDC_HAND;
    return cursor == Cursor::Text ? IDC_IBEAM : IDC_ARROW;
}

/// Holds a flag up until it goes out of scope.
class Raised
{
public:
    explicit Raised(bool& target) : flag(target) { flag = true; }
    ~Raised() { flag = false; }
    Raised(const Raised&) = delete;
    Raised& operator=(const Raised&) = delete;

private:
    bool& flag;
};

} // namespace

MouseInput::MouseInput(CFrame& servedFrame, const ChildWindow& servedWindow) : frame(servedFrame), window(servedWindow)
{}

std::vector<CView*> MouseInput::getTargets(CPoint where) const
{
    if (CView* modal = frame.getModalView())
        return {modal};
    return frame.getViewsAt(where);
}

template <typename Call>
void MouseInput::callView(Call call)
{
    if (busy || !frame.isOpen())
        return;
    {
        const Raised raised(busy);
        call();
    }
    if (drag && drag->end)
        endDrag(*drag->end);
}

void MouseInput::press(const Message& message)
{
    MouseEvent event = makeEvent(message);
    event.left = message.id == WM_LBUTTONDOWN;
    event.right = !event.left;

    // The button has come up unseen, as it does behind the lock screen, and the capture has outlasted that.
    if (drag && drag->byLeftButton == event.left)
        cancel();

    const auto targets = getTargets(event.where);
    if (drag || targets.empty())
        return;

    callView([&] {
        // The capture is taken first: if it is gone afterwards, the view ran a menu or a dialog that ate the release.
        CView& view = *targets.front();
        SetCapture(message.window);
        if (view.mouse(seenBy(view, event)) == MouseResult::Done) {
            releaseCapture();
            return;
        }
        drag = Drag{&view, event.left, event.where, sys::tickCount()};
        if (GetCapture() == message.window)
            SetTimer(message.window, kDragTimer, kDragTimerMilliseconds, nullptr);
        else
            cancel();
    });
}

void MouseInput::move(const Message& message)
{
    const MouseEvent event = makeEvent(message);
    if (!drag || event.where == drag->lastPoint || !(drag->byLeftButton ? event.left : event.right))
        return;
    callView([&] {
        drag->lastPoint = event.where;
        drag->view->mouseMoved(seenBy(*drag->view, event));
    });
}

void MouseInput::release(const Message& message)
{
    if (!drag)
        releaseCapture();
    else if (drag->byLeftButton == (message.id == WM_LBUTTONUP))
        endDrag(DragEnd::Released);
}

void MouseInput::tick()
{
    if (drag)
        callView([&] { drag->view->mouseHeld(std::chrono::milliseconds(sys::tickCount() - drag->startTick)); });
}

void MouseInput::endDrag(DragEnd how)
{
    if (!drag)
        return;
    if (busy) {
        drag->end = drag->end.value_or(how);
        return;
    }
    CView* view = drag->view;
    drag.reset();
    if (const HWND handle = window.get())
        KillTimer(handle, kDragTimer);
    releaseCapture();
    callView([&] { view->mouseReleased(how); });
}

void MouseInput::releaseCapture() const
{
    if (const HWND handle = window.get(); handle && GetCapture() == handle)
        ReleaseCapture();
}

bool MouseInput::wheel(POINT onScreen, WPARAM keys, float distance)
{
    const MouseEvent event = makeEvent(toClient(window.get(), onScreen), keys);
    if (drag || !frame.getBounds().contains(event.where))
        return false;

    bool taken = false;
    callView([&] {
        taken = std::ranges::any_of(getTargets(event.where),
                                    [&](CView* view) { return view->onWheel(seenBy(*view, event), distance); });
    });
    return taken;
}

void MouseInput::showCursor() const
{
    POINT pointer{};
    GetCursorPos(&pointer);
    const MouseEvent event{.where = toClient(window.get(), pointer)};
    const auto targets = getTargets(event.where);
    const Cursor cursor =
        targets.empty() ? Cursor::Arrow : targets.front()->getCursor(seenBy(*targets.front(), event).where);
    SetCursor(LoadCursorA(nullptr, systemCursorFor(cursor)));
}

} // namespace gui
