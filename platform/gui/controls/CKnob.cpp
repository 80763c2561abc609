#include "platform/gui/controls/CKnob.h"

#include <cmath>

namespace gui {
namespace {

constexpr double kFullTurn = 2.0 * std::numbers::pi;
constexpr float kHalfRange = 0.5f;

} // namespace

float KnobSweep::valueAt(double dx, double dy) const
{
    const double arc = -rangeAngle;
    const double turned = std::fmod(startAngle - std::atan2(-dy, dx) + kFullTurn, kFullTurn);
    if (turned <= arc)
        return static_cast<float>(turned / arc);
    return turned < (arc + kFullTurn) / 2.0 ? 1.0f : 0.0f;
}

CKnob::CKnob(const CRect& size, CControlListener* controlListener, int controlTag, KnobSweep knobSweep)
    : CControl(size, controlListener, controlTag), sweep(knobSweep)
{}

float CKnob::valueFromPoint(CPoint where) const
{
    // The knob is a circle as wide as the control, at the top of it.
    const double radius = getWidth() / 2.0;
    return sweep.valueAt(where.x - radius, where.y - radius);
}

void CKnob::mouseReleased(DragEnd /*how*/)
{
    endEdit();
}

float CKnob::withoutWrapping(float previous, float next)
{
    if (previous - next > kHalfRange)
        return 1.0f;
    if (next - previous > kHalfRange)
        return 0.0f;
    return next;
}

} // namespace gui
