#include "platform/gui/controls/CSlider.h"

#include <utility>

namespace gui {
namespace {

constexpr float kWheelIncrement = 0.1f;
constexpr float kFineFactor = 0.1f;

float speedOf(const MouseEvent& event)
{
    return event.shift ? kFineFactor : 1.0f;
}

} // namespace

CSlider::CSlider(const CRect& size, CControlListener* controlListener, int controlTag, const CRect& handleAtTop)
    : CControl(size, controlListener, controlTag), handle(handleAtTop)
{}

int CSlider::getTravel() const
{
    return std::max(getHeight() - handle.bottom, 1);
}

CRect CSlider::getHandleRect(float position) const
{
    return handle.movedBy({0, static_cast<int>(limitToRange(position) * static_cast<float>(getTravel()))});
}

MouseResult CSlider::mouse(const MouseEvent& event)
{
    if (!event.left || checkDefaultValue(event) || !getHandleRect(1.0f - getValue()).contains(event.where))
        return MouseResult::Done;
    lastY = event.where.y;
    dragValue = getValue();
    beginEdit();
    return MouseResult::Track;
}

void CSlider::mouseMoved(const MouseEvent& event)
{
    const int rise = std::exchange(lastY, event.where.y) - event.where.y;
    dragValue += speedOf(event) * static_cast<float>(rise) / static_cast<float>(getTravel());
    changeValue(dragValue);
}

void CSlider::mouseReleased(DragEnd /*how*/)
{
    endEdit();
}

bool CSlider::onWheel(const MouseEvent& event, float distance)
{
    nudgeValue(speedOf(event) * kWheelIncrement * distance);
    return true;
}

} // namespace gui
