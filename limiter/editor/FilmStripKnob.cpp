#include "limiter/editor/FilmStripKnob.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace limiter {
namespace {

constexpr int kQuarterTurn = 90;
constexpr int kHalfTurn = 180;
constexpr int kFullTurn = 360;

/// Pixels of drag, and notches of the wheel, for the whole range.
constexpr float kDragRange = 180.0f;

/// The pictures leave this much room above the square in which the knob turns.
constexpr int kTopMargin = 9;

/// Shift slows a gesture down; the other key, which differs between the drag and the wheel, speeds it up.
float stepSize(bool fine, bool coarse)
{
    if (fine)
        return 1.0f / (kDragRange * gui::CKnob::kZoomFactor);
    return (coarse ? gui::CKnob::kZoomFactor : 1.0f) / kDragRange;
}

} // namespace

int pointAngle(const gui::CRect& area, gui::CPoint point)
{
    const gui::CPoint offset = point - area.centre();
    if (offset.x == 0)
        return offset.y > 0 ? kHalfTurn : 0;

    double slope = static_cast<double>(offset.y) / offset.x;
    if (area.height() != 0)
        slope = slope * area.width() / area.height();
    const double angle = std::atan(slope) + (offset.x < 0 ? std::numbers::pi : 0.0);
    return static_cast<int>(std::lround(angle * kHalfTurn / std::numbers::pi + kQuarterTurn));
}

FilmStripKnob::FilmStripKnob(const gui::CRect& size, EditorBase& editor, int controlTag, FilmStrip pictures)
    : CKnob(size, &editor, controlTag), effect(editor.getEffect()), frames(std::move(pictures))
{}

void FilmStripKnob::draw(gui::CDrawContext& context)
{
    if (!frames.empty())
        context.drawBitmap(*frames[shownFrame()], getBounds());
}

int FilmStripKnob::shownFrame() const
{
    // With a picture for each setting of an indexed parameter, the picture is the setting that the effect runs, which
    // the value need not be near.
    const int count = std::ssize(frames);
    ParameterInfo info;
    const bool pictureForEachSetting = effect.getParameterInfo(kGlobalScope, getTag(), info) == ParameterError::None &&
                                       info.unit == ParameterUnit::Indexed &&
                                       static_cast<int>(info.maxValue) - static_cast<int>(info.minValue) + 1 == count;
    if (!pictureForEachSetting)
        return positionOf(getValue(), count);
    return std::clamp(effect.integerValueOf(getTag(), getValue()) - static_cast<int>(info.minValue), 0, count - 1);
}

std::optional<float> FilmStripKnob::getJumpValue(gui::CPoint where) const
{
    const auto [radius, positions, startAngle, endAngle] = jumpArea;
    const auto square = gui::CRect::at({0, kTopMargin}, getWidth(), getWidth());
    const gui::CPoint offset = where - square.centre();
    if (radius <= 0 || positions <= 1 || offset.x * offset.x + offset.y * offset.y <= radius * radius)
        return std::nullopt;

    const int clockwise = pointAngle(square, where);
    const int angle = clockwise > kHalfTurn ? clockwise - kFullTurn : clockwise;
    const double margin = (static_cast<double>(endAngle) - startAngle) / positions / 2.0;
    const double low = startAngle - margin;
    const double high = endAngle + margin;
    if (angle <= low || angle >= high)
        return std::nullopt;

    const int position = std::min(static_cast<int>((angle - low) / ((high - low) / positions)), positions - 1);
    return static_cast<float>(position) / static_cast<float>(positions - 1);
}

gui::MouseResult FilmStripKnob::mouse(const gui::MouseEvent& event)
{
    if (!event.left || checkDefaultValue(event))
        return gui::MouseResult::Done;
    if (const auto mark = getJumpValue(event.where)) {
        editValue(*mark);
        return gui::MouseResult::Done;
    }

    draggingInLine = getKnobMode() == gui::KnobMode::Linear;
    lastPoint = event.where;
    beginEdit();
    if (!draggingInLine)
        changeValue(valueFromPoint(event.where));
    return gui::MouseResult::Track;
}

void FilmStripKnob::mouseMoved(const gui::MouseEvent& event)
{
    const gui::CPoint moved = event.where - std::exchange(lastPoint, event.where);
    if (draggingInLine)
        changeValue(getValue() + static_cast<float>(moved.x - moved.y) * stepSize(event.shift, event.alt));
    else
        changeValue(withoutWrapping(getValue(), valueFromPoint(event.where)));
}

bool FilmStripKnob::onWheel(const gui::MouseEvent& event, float distance)
{
    if (getTag() < 0)
        return false;
    nudgeValue(distance * stepSize(event.shift, event.control));
    return true;
}

} // namespace limiter
