#include "reverb/editor/graph/EqGraphView.h"

#include <utility>

namespace reverb {
namespace {

constexpr double kFineFraction = 0.05;
constexpr float kQDragStep = 0.01f;
constexpr float kQWheelStep = 0.1f;
constexpr float kFineQFraction = 0.1f;

/// Fine steps are linear, so a long drag to the left would reach 0 Hz, which means something else.
constexpr double kLowestDraggedFrequency = 1.0;

float qStep(float step, const gui::MouseEvent& event)
{
    return event.shift ? step * kFineQFraction : step;
}

} // namespace

template <class Mapping>
std::optional<double> CEqGraphView::DragAxis::follow(int newPointer, bool fine, Mapping valueAt)
{
    const int distance = newPointer - std::exchange(pointer, newPointer);
    if (distance == 0)
        return std::nullopt;
    if (fine && fineValue)
        return *fineValue += fineStep * distance;

    const int position = pointer - grabOffset;
    const double value = valueAt(position);
    fineValue = fine ? std::optional(value) : std::nullopt;
    fineStep = kFineFraction * (valueAt(position + 1) - value);
    return value;
}

std::optional<int> CEqGraphView::findHandle(const gui::MouseEvent& event) const
{
    std::optional<int> found;
    for (int index = 0; index < kEqBandCount; ++index) {
        const gui::CRect handle = getHandleRect(bands[index]);
        const gui::CRect withEdges{handle.left, handle.top, handle.right + 1, handle.bottom + 1};
        if (withEdges.contains(event.where) && !(found && event.control))
            found = index;
    }
    return found;
}

gui::MouseResult CEqGraphView::mouse(const gui::MouseEvent& event)
{
    const auto found = findHandle(event);
    if (!found)
        return gui::MouseResult::Done;
    const BandControls& controls = bands[*found].controls;
    if (event.left && event.shift && event.control && event.alt) {
        listener.onFrequencyHandle(0.0, controls.frequency->getTag());
        return gui::MouseResult::Done;
    }

    const gui::CPoint grab = event.where - getHandlePoint(bands[*found]);
    drag = Drag{*found, {grab.x, event.where.x}, {grab.y, event.where.y}};
    setDirty();
    for (gui::CControl* control : {controls.gain, controls.frequency, controls.q})
        control->beginEdit();
    return gui::MouseResult::Track;
}

void CEqGraphView::mouseMoved(const gui::MouseEvent& event)
{
    const Band& band = bands[drag->band];
    if (event.alt || !event.left) {
        const int descent = event.where.y - std::exchange(drag->y.pointer, event.where.y);
        if (descent != 0)
            changeQ(band, qStep(descent > 0 ? -kQDragStep : kQDragStep, event));
        return;
    }
    if (const auto gain = drag->y.follow(event.where.y, event.shift, [this](int y) { return axes.yToGain(y); }))
        listener.onGainHandle(*gain, band.controls.gain->getTag());
    if (const auto hertz = drag->x.follow(event.where.x, event.shift, [this](int x) { return axes.xToFrequency(x); }))
        listener.onFrequencyHandle(std::max(*hertz, kLowestDraggedFrequency), band.controls.frequency->getTag());
}

void CEqGraphView::mouseReleased(gui::DragEnd /*how*/)
{
    const BandControls& controls = bands[drag->band].controls;
    drag.reset();
    setDirty();
    for (gui::CControl* control : {controls.gain, controls.frequency, controls.q})
        control->endEdit();
}

bool CEqGraphView::onWheel(const gui::MouseEvent& event, float distance)
{
    const auto found = findHandle(event);
    if (!found)
        return false;
    const Band& band = bands[*found];
    band.controls.q->beginEdit();
    changeQ(band, qStep(distance * kQWheelStep, event));
    band.controls.q->endEdit();
    return true;
}

gui::Cursor CEqGraphView::getCursor(gui::CPoint where) const
{
    return findHandle({.where = where}) ? gui::Cursor::Hand : gui::Cursor::Arrow;
}

void CEqGraphView::changeQ(const Band& band, float step)
{
    const gui::CControl& knob = *band.controls.q;
    listener.onQHandle(std::clamp(knob.getValue() + step, 0.0f, 1.0f), knob.getTag());
}

} // namespace reverb
