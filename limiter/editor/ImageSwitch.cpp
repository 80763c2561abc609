#include "limiter/editor/ImageSwitch.h"

#include "limiter/editor/FilmStrip.h"

#include <algorithm>

namespace limiter {
namespace {

/// The states of a switch without a parameter are spread over a range stretched as an indexed parameter's is.
constexpr float kRangeStretch = 0.01f;

} // namespace

ImageSwitch::ImageSwitch(const gui::CRect& size, EditorBase& editor, int controlTag, gui::SharedBitmap strip,
                         int frames)
    : COnOffButton(size, &editor, controlTag), effect(editor.getEffect()), bitmap(std::move(strip)), frameCount(frames)
{}

void ImageSwitch::setState(int state)
{
    const int last = frameCount - 1;
    if (getTag() >= 0)
        setValue(effect.valueToNormalized(getTag(), static_cast<float>(state)));
    else if (state >= last)
        setValue(1.0f);
    else
        setValue(static_cast<float>(std::max(state, 0)) / (static_cast<float>(last) + kRangeStretch));
}

int ImageSwitch::getState() const
{
    return getTag() >= 0 ? effect.getIntegerParameter(getTag()) : positionOf(getValue(), frameCount);
}

void ImageSwitch::draw(gui::CDrawContext& context)
{
    context.drawBitmap(*bitmap, getBounds(), {shownFrame() * getWidth(), 0});
}

int ImageSwitch::shownFrame() const
{
    // With a parameter the picture is the state that the effect runs, which the value need not be near.
    if (getTag() >= 0)
        return std::clamp(effect.integerValueOf(getTag(), getValue()), 0, frameCount - 1);
    // The first frame means "off", so it is kept for a value of exactly nothing.
    return getValue() > 0.0f ? std::max(positionOf(getValue(), frameCount), 1) : 0;
}

void ImageSwitch::step(const gui::MouseEvent& click)
{
    int next = 0;
    if (frameCount > 2) {
        next = getState() + (click.shift || click.alt ? -1 : 1);
        if (next >= frameCount)
            next = 0;
        else if (next < 0)
            next = frameCount - 1;
        setState(next);
    } else if (getTag() >= 0) {
        // The parameter decides, for a hot spot leaves the value just short of fully on, which is on all the same.
        next = getState() != 0 ? 0 : 1;
        setValue(static_cast<float>(next));
    } else {
        COnOffButton::step(click);
        next = static_cast<int>(getValue());
    }
    if (callback)
        callback(next);
}

bool ImageSwitch::onWheel(const gui::MouseEvent& event, float distance)
{
    if (getTag() < 0)
        return false;
    mouse({.where = event.where, .left = true, .shift = distance < 0.0f});
    return true;
}

} // namespace limiter
