#pragma once

#include "platform/gui/controls/CControl.h"

namespace gui {

/// A vertical fader with its minimum at the bottom, whose handle travels the whole height. Subclasses draw it.
/// It is taken by the handle: a click beside that does nothing. Shift makes the drag and the wheel ten times finer,
/// and a Control-click goes to the default value.
class CSlider : public CControl
{
public:
    /// `handleAtTop` is the handle's rectangle at the maximum, in the slider's own coordinates.
    CSlider(const CRect& size, CControlListener* controlListener, int controlTag, const CRect& handleAtTop);

    /// The handle's rectangle at a position from 0 (top, the maximum) to 1 (bottom).
    CRect getHandleRect(float position) const;

    MouseResult mouse(const MouseEvent& event) override;
    void mouseMoved(const MouseEvent& event) override;
    void mouseReleased(DragEnd how) override;
    bool onWheel(const MouseEvent& event, float distance) override;

private:
    int getTravel() const;

    CRect handle;
    int lastY = 0;
    float dragValue = 0.0f; ///< Runs on past the ends, so that the handle waits there for the pointer to come back.
};

} // namespace gui
