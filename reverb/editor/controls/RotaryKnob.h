#pragma once

#include "platform/gui/controls/CKnob.h"

namespace reverb {

/// A knob of the equaliser. Its body is part of the page's picture; it draws only the pointer.
/// It follows the mouse in the host's knob mode, and Alt swaps between turning it and dragging it in a line.
class CRotaryKnob final : public gui::CKnob
{
public:
    CRotaryKnob(const gui::CRect& size, gui::CControlListener* controlListener, int controlTag);

    void draw(gui::CDrawContext& context) override;
    gui::MouseResult mouse(const gui::MouseEvent& event) override;
    void mouseMoved(const gui::MouseEvent& event) override;
    bool onWheel(const gui::MouseEvent& event, float distance) override;

private:
    /// A point on the pointer, from 0 at the centre to 1 at the rim.
    gui::CPoint valueToPoint(double reach) const;

    gui::KnobMode mode = gui::KnobMode::Circular;
    gui::CPoint lastPoint;
    float dragValue = 0.0f; ///< What the pointer asks for. In a linear drag it runs on past the ends.
    float offset = 0.0f;    ///< In relative circular mode, the value less the value under the pointer.
};

} // namespace reverb
