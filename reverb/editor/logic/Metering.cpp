#include "reverb/editor/logic/Metering.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace reverb {

namespace {

constexpr float kRelease = 0.85f;
constexpr float kSilence = 1e-6f;
constexpr double kSilenceDecibels = -90.0;
constexpr std::uint32_t kPeakHoldTime = 2000;

struct TimedHold
{
    int mode;
    std::uint32_t time;
};
constexpr TimedHold kTimedHolds[] = {{1, 2000}, {2, 5000}};

constexpr std::uint32_t kUpdateInterval = 40;
constexpr std::uint32_t kStallTime = 32 * kUpdateInterval;

} // namespace

int litSegments(double decibels)
{
    int lit = 0;
    for (const MeterSegmentRange& range : kMeterScale) {
        if (decibels > range.top)
            lit += range.count;
        else if (decibels > range.bottom)
            lit += range.count - static_cast<int>((range.top - decibels + range.step) / range.step);
    }
    return lit;
}

MeterSegments MeterBallistics::update(float level, std::uint32_t now)
{
    const float decayed = kRelease * shown;
    if (level >= decayed)
        shown = std::min(level, std::numeric_limits<float>::max()); // An infinite level would never fall.
    else
        shown = decayed >= kSilence ? decayed : 0.0f;

    const int lit = litSegments(shown > kSilence ? 20.0 * std::log10(shown) : kSilenceDecibels);
    if (lit >= peak) {
        peak = lit;
        peakTime = now;
    } else if (now - peakTime > kPeakHoldTime) {
        --peak;
    }
    return {lit, peak};
}

void ClipHold::update(bool clipped, std::uint32_t now)
{
    if (clipped) {
        lit = true;
        litTime = now;
    }
    for (const TimedHold& hold : kTimedHolds) {
        if (hold.mode == holdMode && now - litTime > hold.time)
            lit = false;
    }
}

bool IdleThrottle::admits(std::uint32_t now, bool audioFlows)
{
    const std::uint32_t elapsed = now - lastUpdate;
    stalled = !audioFlows && (stalled || elapsed > kStallTime);
    if ((!audioFlows && !stalled) || elapsed < kUpdateInterval)
        return false;
    lastUpdate = now;
    return true;
}

} // namespace reverb
