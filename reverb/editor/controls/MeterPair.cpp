#include "reverb/editor/controls/MeterPair.h"

#include <utility>

namespace reverb {

namespace {

constexpr int kSegmentHeight = 4;
constexpr int kFirstSegmentRow = 1;

constexpr gui::CRect kMeterRect{0, 11, 10, 92};
constexpr gui::CRect kLightRect{0, 0, 10, 5};
constexpr int kChannelSpacing = 23;

/// The top row of a segment, counted from 1 at the bottom.
int rowOf(int segment)
{
    return (kSegmentCount - segment) * kSegmentHeight + kFirstSegmentRow;
}

} // namespace

CLevelMeter::CLevelMeter(const gui::CRect& size, LampImages strips) : CView(size), images(std::move(strips)) {}

void CLevelMeter::setLevel(float level, std::uint32_t now)
{
    const MeterSegments previous = std::exchange(reading, ballistics.update(level, now));
    if (reading != previous)
        setDirty();
}

void CLevelMeter::draw(gui::CDrawContext& context)
{
    const int boundary = rowOf(reading.lit);
    context.drawBitmap(*images.unlit, {0, 0, getWidth(), boundary});
    context.drawBitmap(*images.lit, {0, boundary, getWidth(), getHeight()}, {0, boundary});
    if (reading.peak > 0)
        context.fillRect(gui::CRect::at({0, rowOf(reading.peak) + 1}, getWidth(), 1), gui::kWhite);
}

CClipLight::CClipLight(const gui::CRect& size, gui::CControlListener* controlListener, int controlTag,
                       LampImages lampImages)
    : CControl(size, controlListener, controlTag), images(std::move(lampImages))
{}

void CClipLight::setClip(bool clipped, std::uint32_t now)
{
    hold.update(clipped, now);
    showHold();
}

void CClipLight::clear()
{
    hold.clear();
    showHold();
}

void CClipLight::draw(gui::CDrawContext& context)
{
    context.drawBitmap(hold.isLit() ? *images.lit : *images.unlit, getBounds());
}

gui::MouseResult CClipLight::mouse(const gui::MouseEvent& event)
{
    if (event.left)
        notifyListener();
    return gui::MouseResult::Done;
}

CMeterPair::CMeterPair(const gui::CRect& size, gui::SharedBitmap backgroundImage, const LampImages& meterImages,
                       const LampImages& lightImages)
    : CViewContainer(size, std::move(backgroundImage)), channels{addChannel(0, meterImages, lightImages),
                                                                 addChannel(kChannelSpacing, meterImages, lightImages)}
{}

CMeterPair::Channel CMeterPair::addChannel(int x, const LampImages& meterImages, const LampImages& lightImages)
{
    gui::CControlListener* const listener = this;
    return {addView<CLevelMeter>(kMeterRect.movedBy({x, 0}), meterImages),
            addView<CClipLight>(kLightRect.movedBy({x, 0}), listener, gui::kNoTag, lightImages)};
}

void CMeterPair::Channel::show(ChannelLevel level, std::uint32_t now) const
{
    meter.setLevel(level.peak, now);
    light.setClip(level.clipped, now);
}

void CMeterPair::setLevels(ChannelLevel left, ChannelLevel right, std::uint32_t now)
{
    channels.front().show(left, now);
    channels.back().show(right, now);
}

void CMeterPair::setHoldMode(int mode)
{
    for (const Channel& channel : channels)
        channel.light.setHoldMode(mode);
}

void CMeterPair::resetClips()
{
    for (const Channel& channel : channels)
        channel.light.clear();
}

void CMeterPair::valueChanged(gui::CControl& /*control*/)
{
    resetClips();
}

} // namespace reverb
