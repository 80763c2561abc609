#include "limiter/editor/BarMeter.h"

#include "platform/system/Clock.h"

#include <array>
#include <cmath>
#include <utility>

namespace limiter {
namespace {

constexpr int kMillisecondsPerSecond = 1000;
constexpr double kSilenceDecibels = -145.0;
constexpr double kLengthsPerTick = 0.00625;
constexpr std::int64_t kLongestFallTicks = 200;

/// A straight piece of the scale, from its level up to that of the piece above.
struct ScaleSegment
{
    double fromDecibels;
    double fraction;
    double fractionPerDecibel;
};

constexpr std::array<ScaleSegment, 5> kScale{{
    {-20.0, 0.5, 0.025},
    {-30.0, 0.3, 0.02},
    {-40.0, 0.15, 0.015},
    {-50.0, 0.075, 0.0075},
    {-60.0, 0.025, 0.005},
}};

double fractionOfScale(double decibels)
{
    for (const ScaleSegment& segment : kScale) {
        if (decibels >= segment.fromDecibels)
            return std::min(segment.fraction + segment.fractionPerDecibel * (decibels - segment.fromDecibels), 1.0);
    }
    return 0.0;
}

} // namespace

std::int64_t systemTicks()
{
    return std::int64_t{sys::tickCount()} * kTicksPerSecond / kMillisecondsPerSecond;
}

BarMeter::BarMeter(const gui::CRect& size, gui::SharedBitmap bar, gui::SharedBitmap backgroundImage,
                   TickClock tickClock)
    : CControl(size, nullptr, gui::kNoTag), meterBitmap(std::move(bar)), background(std::move(backgroundImage)),
      clock(std::move(tickClock)), lastUpdateTick(now()), lastDrawTick(lastUpdateTick), barLength(meterPixels(0.0)),
      fallRate(std::max(getLength() * kLengthsPerTick, 1.0))
{}

void BarMeter::setMeterValue(float level)
{
    storeValue(gui::limitToRange(level));
    if (const std::int64_t tick = now(); std::exchange(lastUpdateTick, tick) != tick)
        updatePeak();
}

void BarMeter::updatePeak()
{
    setDirty();
}

double BarMeter::toDecibels(double level)
{
    return level == 0.0 ? kSilenceDecibels : std::max(20.0 * std::log10(std::abs(level)), kSilenceDecibels);
}

int BarMeter::meterPixels(double level) const
{
    const double fraction = fractionOfScale(toDecibels(level));
    return static_cast<int>((isHorizontal() ? fraction : 1.0 - fraction) * getLength());
}

void BarMeter::moveBar()
{
    const std::int64_t tick = now();
    const auto elapsed = std::clamp<std::int64_t>(tick - std::exchange(lastDrawTick, tick), 0, kLongestFallTicks);
    const auto fall = static_cast<int>(static_cast<double>(elapsed) * fallRate);
    const int target = meterPixels(getValue());
    barLength = isHorizontal() ? std::max(target, barLength - fall) : std::min(target, barLength + fall);
}

void BarMeter::draw(gui::CDrawContext& context)
{
    if (background)
        context.drawBitmap(*background, getBounds());
    if (!meterBitmap)
        return;

    moveBar();
    gui::CRect bar = getBounds();
    (isHorizontal() ? bar.right : bar.top) = barLength;
    context.drawBitmap(*meterBitmap, bar);
}

} // namespace limiter
