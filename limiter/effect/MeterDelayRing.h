#pragma once

#include "platform/system/CriticalSection.h"

#include <atomic>
#include <cstddef>
#include <vector>

namespace limiter {

/// Delays the gain-reduction meter by the host's output latency, so that the needle moves with what is heard.
/// Each entry is the largest meter value of one period of 0.06 s.
class MeterDelayRing
{
public:
    // [no block running] Both leave every entry at the idle value.
    void rebuild(double latencySeconds);
    void refill();

    /// [audio thread] Offers a value for the current period.
    void holdMax(float value);

    /// [audio thread] Counts a block's duration, and closes the period when it is over.
    void push(double seconds);

    /// [any thread] What the meter shows for silence.
    void setIdleValue(float value) { meterIdleValue = value; }

    /// [any thread] The entry that is about one latency old; 0 before the ring is first built.
    float read() const;

private:
    void closePeriod();

    double meterClock = 0;
    float meterHeld = 0;
    std::atomic<float> meterIdleValue = 0;

    mutable sys::CriticalSection meterLock; // guards the two below
    std::vector<float> meterRing;
    std::size_t meterRingIndex = 0;
};

} // namespace limiter
