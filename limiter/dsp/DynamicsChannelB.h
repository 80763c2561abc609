#pragma once

#include "limiter/dsp/DynamicsChannel.h"

namespace limiter {

/// The channel that the product runs: no pre-filter, curves of its own, and a Hold that keeps the detector from
/// falling all the way. What runs for every sample is in this header, so that it compiles into the caller's loop.
class DynamicsChannelB final : public DynamicsChannel
{
public:
    /// Unlike the base, it keeps the envelope's range.
    void reset() override;
    void setMode(bool limiter) override;
    void setHold(double hold) override;

    double processSample(double x) override { return runGainCell(*this, x); }

    double reductionCurve(double level) const override
    {
        constexpr std::array kLimiter{2.450501168836, -83.105052545973, 739.620400602282};
        constexpr std::array kCompressor{-0.05232449831433, 17.7367996982099, -84.14002861411227};
        return limiterMode ? polynomial(level, kLimiter) : polynomial(level, kCompressor);
    }

    double meterCurve(double amount) const override { return std::clamp(amount, 0.0, 1.0); }

private:
    friend DynamicsChannel;

    double gainCurve(double u) const override
    {
        constexpr auto kLimiter = scaled(524288, std::array{-3.381415103e-05, 0.001477961956, -0.02083366371,
                                                            0.1116655166, -0.1140528945, -0.5086425661});
        constexpr auto kCompressor =
            scaled(4194304, std::array{5.662857921e-07, -3.304971948e-05, 0.0009172345419, -0.01383362048, 0.1157604672,
                                       -0.5036439764, 0.8862327227});
        return std::clamp(limiterMode ? polynomial(u, kLimiter) : polynomial(u, kCompressor), 0.0, 1.0);
    }
};

} // namespace limiter
