#include "reverb/editor/controls/RotaryKnob.h"

#include <cmath>

namespace reverb {

namespace {

using std::numbers::pi;

constexpr gui::KnobSweep kSweep{.startAngle = 1.375 * pi, .rangeAngle = -1.75 * pi};
constexpr double kPointerHalfSweep = 2.79256170996282; // Radians: 160 degrees.
constexpr double kPointerInnerEnd = 0.55;
constexpr int kRimInset = 2;

constexpr gui::CColor kPointerColour{255, 255, 0};
constexpr gui::CColor kShadowColour{215, 107, 41};
constexpr int kPointerWidth = 3;
constexpr int kShadowWidth = 5;

constexpr float kDragRange = 200.0f; // Pixels for the whole range.
constexpr float kWheelStep = 0.02f;
constexpr float kFineWheelStep = 0.004f;

} // namespace

CRotaryKnob::CRotaryKnob(const gui::CRect& size, gui::CControlListener* controlListener, int controlTag)
    : CKnob(size, controlListener, controlTag, kSweep)
{}

void CRotaryKnob::draw(gui::CDrawContext& context)
{
    const gui::CPoint outer = valueToPoint(1.0);
    const gui::CPoint inner = valueToPoint(kPointerInnerEnd);
    context.drawLine(outer, inner, kShadowColour, kShadowWidth);
    context.drawLine(outer, inner, kPointerColour, kPointerWidth);
}

gui::CPoint CRotaryKnob::valueToPoint(double reach) const
{
    const double angle = (2.0 * getValue() - 1.0) * kPointerHalfSweep;
    const gui::CPoint centre = getBounds().centre();
    const gui::CPoint radius = centre - gui::CPoint{kRimInset, kRimInset};
    return {static_cast<int>(centre.x + reach * std::sin(angle) * radius.x),
            static_cast<int>(centre.y - reach * std::cos(angle) * radius.y)};
}

gui::MouseResult CRotaryKnob::mouse(const gui::MouseEvent& event)
{
    if (!event.left || checkDefaultValue(event))
        return gui::MouseResult::Done;

    mode = getKnobMode();
    if (event.alt)
        mode = mode == gui::KnobMode::Linear ? gui::KnobMode::Circular : gui::KnobMode::Linear;
    lastPoint = event.where;
    dragValue = mode == gui::KnobMode::Linear ? getValue() : valueFromPoint(event.where);
    offset = mode == gui::KnobMode::RelativeCircular ? getValue() - dragValue : 0.0f;

    beginEdit();
    if (mode == gui::KnobMode::Circular)
        changeValue(dragValue);
    return gui::MouseResult::Track;
}

void CRotaryKnob::mouseMoved(const gui::MouseEvent& event)
{
    if (mode == gui::KnobMode::Linear) {
        const gui::CPoint step = event.where - lastPoint;
        dragValue += static_cast<float>(step.x - step.y) / (event.shift ? kDragRange * kZoomFactor : kDragRange);
    } else {
        dragValue = withoutWrapping(dragValue, valueFromPoint(event.where));
    }
    lastPoint = event.where;
    changeValue(dragValue + offset);
}

bool CRotaryKnob::onWheel(const gui::MouseEvent& event, float distance)
{
    nudgeValue(distance * (event.shift ? kFineWheelStep : kWheelStep));
    return true;
}

} // namespace reverb
