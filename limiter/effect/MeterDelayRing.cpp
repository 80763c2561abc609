#include "limiter/effect/MeterDelayRing.h"

#include <algorithm>
#include <mutex>

namespace limiter {
namespace {

constexpr double kPeriodSeconds = 0.06;

/// A minute, far beyond any real latency.
constexpr double kMostPeriods = 1000;

} // namespace

void MeterDelayRing::rebuild(double latencySeconds)
{
    const std::scoped_lock lock(meterLock);
    meterRing.resize(static_cast<std::size_t>(std::clamp(latencySeconds / kPeriodSeconds, 1.0, kMostPeriods)));
    refill();
}

void MeterDelayRing::refill()
{
    const std::scoped_lock lock(meterLock);
    meterHeld = meterIdleValue;
    std::ranges::fill(meterRing, meterHeld);
    meterRingIndex = 0;
    closePeriod();
}

void MeterDelayRing::holdMax(float value)
{
    meterHeld = std::max(meterHeld, value);
}

void MeterDelayRing::push(double seconds)
{
    meterClock += seconds;
    if (meterClock >= kPeriodSeconds)
        closePeriod();
}

float MeterDelayRing::read() const
{
    const std::scoped_lock lock(meterLock);
    return meterRing.empty() ? 0 : meterRing[(meterRingIndex + 1) % meterRing.size()];
}

void MeterDelayRing::closePeriod()
{
    const std::scoped_lock lock(meterLock);
    if (!meterRing.empty()) {
        meterRing[meterRingIndex] = meterHeld;
        meterRingIndex = (meterRingIndex + 1) % meterRing.size();
    }
    meterClock = 0;
    meterHeld = 0;
}

} // namespace limiter
