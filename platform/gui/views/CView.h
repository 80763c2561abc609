#pragma once

#include "platform/gui/draw/CDrawContext.h"
#include "platform/gui/views/Mouse.h"

#include <chrono>

namespace gui {

class CFrame;
class CViewContainer;

/// A rectangle of the editor that draws itself and may answer the mouse. A view works in its own coordinates, with
/// (0, 0) at its top-left corner; only its size is given in those of its container. Views belong to the GUI thread.
class CView
{
public:
    explicit CView(const CRect& size);
    virtual ~CView() = default;
    CView(const CView&) = delete;
    CView& operator=(const CView&) = delete;

    /// Draws over whatever lies behind the view, which has just been drawn afresh.
    virtual void draw(CDrawContext& context) = 0;

    /// The left or the right button went down on the view. `Track` starts a drag.
    virtual MouseResult mouse(const MouseEvent& event);

    /// During a drag: the pointer has moved, perhaps out of the view.
    virtual void mouseMoved(const MouseEvent& event);

    /// During a drag, some thirty times a second: the button has been down this long.
    virtual void mouseHeld(std::chrono::milliseconds duration);

    /// Ends every drag exactly once, and never from inside another of the view's mouse calls. The exception is an
    /// editor that closes first: then the frame ends the open edits and the view hears nothing more.
    virtual void mouseReleased(DragEnd how);

    /// The wheel turned by `distance` notches, positive away from the user. False offers it to the view underneath.
    virtual bool onWheel(const MouseEvent& event, float distance);

    virtual Cursor getCursor(CPoint where) const;

    /// The view's place in its container.
    const CRect& getViewSize() const { return viewSize; }
    void setViewSize(const CRect& size);
    int getWidth() const { return viewSize.width(); }
    int getHeight() const { return viewSize.height(); }

    /// The view's rectangle in its own coordinates.
    CRect getBounds() const { return {0, 0, getWidth(), getHeight()}; }

    /// The view's rectangle in the coordinates of the frame.
    CRect getRectInFrame() const;

    /// A hidden view is not drawn and gets no input; nor are the views inside it.
    void setVisible(bool shown);
    bool isVisible() const { return visible; }

    /// True when the view and all the containers round it are visible.
    bool isShowing() const;

    /// With the mouse disabled, clicks and the wheel go to the view underneath.
    void setMouseEnabled(bool enabled) { mouseEnabled = enabled; }
    bool getMouseEnabled() const { return mouseEnabled; }

    /// Asks for the view to be drawn again.
    void setDirty();

    /// Null until the view, or the container that holds it, has been added to a frame.
    virtual CFrame* getFrame();

private:
    friend class CViewContainer;

    CRect viewSize;
    CViewContainer* parent = nullptr;
    bool visible = true;
    bool mouseEnabled = true;
};

} // namespace gui
