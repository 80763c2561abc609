#pragma once

#include "reverb/dsp/Stereo.h"

#include <atomic>

namespace reverb {

/// The largest magnitudes on the left and the right since the last read. One thread may raise it while others read.
class PeakMeter
{
public:
    void raiseTo(Stereo peak)
    {
        raise(left, peak.left());
        raise(right, peak.right());
    }

    Stereo readAndClear() { return {left.exchange(0), right.exchange(0)}; }

private:
    static_assert(std::atomic<double>::is_always_lock_free);

    static void raise(std::atomic<double>& held, double peak)
    {
        // The exchange fails only when a reader has just cleared the value.
        for (double seen = held; peak > seen && !held.compare_exchange_strong(seen, peak);) {
        }
    }

    std::atomic<double> left = 0;
    std::atomic<double> right = 0;
};

} // namespace reverb
