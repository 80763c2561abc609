#pragma once

#include "platform/gui/views/CFrame.h"
#include "platform/gui/win32/ChildWindow.h"

#include <cstdint>

namespace gui {

/// Takes a window's mouse messages to the views of a frame and runs their drags. A view is never called while another
/// of these calls is under way, which a menu or a host that pumps messages would otherwise bring about.
class MouseInput
{
public:
    MouseInput(CFrame& servedFrame, const ChildWindow& servedWindow);

    void press(const Message& message);
    void move(const Message& message);
    void release(const Message& message);

    /// The timer that runs during a drag has fired.
    void tick();

    /// The window no longer has the capture.
    void cancel() { endDrag(DragEnd::Cancelled); }

    /// True when a view took the wheel. `keys` are the MK_ flags of a mouse message.
    bool wheel(POINT onScreen, WPARAM keys, float distance);

    /// Shows the cursor that the view under the pointer asks for.
    void showCursor() const;

private:
    struct Drag
    {
        CView* view;
        bool byLeftButton;
        CPoint lastPoint;
        std::uint32_t startTick;
        std::optional<DragEnd> end{}; ///< Noted when it comes while the view is busy.
    };

    /// The views that input at a point goes to, in the order in which they are asked.
    std::vector<CView*> getTargets(CPoint where) const;

    template <typename Call>
    void callView(Call call);

    void endDrag(DragEnd how);
    void releaseCapture() const;

    CFrame& frame;
    const ChildWindow& window;
    std::optional<Drag> drag;
    bool busy = false;
};

} // namespace gui
