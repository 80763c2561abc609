#include "limiter/effect/LimiterKernel.h"

#include "limiter/effect/EffectBase.h"
#include "tests/limiter/Limiter.h"

#include <gtest/gtest.h>

#include <climits>

namespace limiter {
namespace {

constexpr int kPeriod = 3000; // frames: just over 0.06 s

/// How many periods pass before the meter shows a loud one; -1 when it never does.
int meterDelay(int latency)
{
    const auto host = loadLimiter({.outputLatency = latency});
    host.start();
    support::Audio period = support::silence(kPeriod);
    period[1] = support::noise(kPeriod, 1)[1];
    for (int delay = 0; delay < 10; ++delay) {
        host.process(period, kPeriod);
        if (effectIn(host).readMeterRing() > 0.5f)
            return delay;
    }
    return -1;
}

TEST(LimiterMeter, ShowsTheLouderChannelAboutOneLatencyLate)
{
    EXPECT_EQ(meterDelay(0), 0);
    EXPECT_EQ(meterDelay(5700), 0);
    EXPECT_EQ(meterDelay(9600), 1);
    EXPECT_EQ(meterDelay(24000), 6);
    EXPECT_EQ(meterDelay(-5000), 0);
    EXPECT_EQ(meterDelay(INT_MAX), -1);
}

TEST(LimiterMeter, RestsAtTheValueOfSilenceWhichTypeAndHoldChangeAtOnce)
{
    const auto host = loadLimiter({.outputLatency = 20000});
    const auto restingValue = [&] {
        host.suspend();
        return effectIn(host).readMeterRing();
    };
    EXPECT_EQ(restingValue(), 0);
    host.start();
    host.process(support::noise(10 * kPeriod, 1));
    EXPECT_NEAR(restingValue(), 0.4266, 1e-4);
    host.setParameter(kType, 1);
    EXPECT_NEAR(restingValue(), 0.4262, 1e-4);
    host.setParameter(kHold, 1);
    EXPECT_NEAR(restingValue(), 0.117455, 1e-6);
}

TEST(LimiterKernel, VoicingAIsTwentyDecibelsDownAndHasNoHold)
{
    const auto host = loadLimiter();
    host.setParameter(kHold, 0);
    LimiterKernel kernel(effectIn(host));
    kernel.setChannelMode(ChannelKind::A);

    std::vector<float> samples(44100, 0.01f);
    kernel.process(samples, samples);
    EXPECT_NEAR(samples.back(), 0.001 * 0.97723, 1e-8);
}

} // namespace
} // namespace limiter
