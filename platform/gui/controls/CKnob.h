#pragma once

#include "platform/gui/controls/CControl.h"

#include <numbers>

namespace gui {

/// The arc that a knob turns through, in radians anticlockwise from three o'clock.
struct KnobSweep
{
    double startAngle = 1.25 * std::numbers::pi; ///< Where the value is 0.
    double rangeAngle = -1.5 * std::numbers::pi; ///< Negative: knobs turn clockwise.

    /// The value in the direction (dx, dy) from the centre, y downwards. The gap in the arc gives its nearer end.
    float valueAt(double dx, double dy) const;
};

/// A control that is turned. Subclasses draw it and decide how it follows the mouse.
class CKnob : public CControl
{
public:
    /// How much finer than usual a fine adjustment is.
    static constexpr float kZoomFactor = 10.0f;

    CKnob(const CRect& size, CControlListener* controlListener, int controlTag, KnobSweep knobSweep = {});

    /// The value that the knob has when it points at `where`.
    float valueFromPoint(CPoint where) const;

    /// Ends the edit that the subclass began when the drag started.
    void mouseReleased(DragEnd how) override;

protected:
    /// The value for a pointer that has circled from `previous` to `next`. A leap of more than half the range means
    /// that it has crossed the gap, and the knob stays at the end it had reached.
    static float withoutWrapping(float previous, float next);

private:
    KnobSweep sweep;
};

} // namespace gui
