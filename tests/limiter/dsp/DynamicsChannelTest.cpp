#include "limiter/dsp/DynamicsChannelB.h"

#include <gtest/gtest.h>

namespace limiter {
namespace {

TEST(DynamicsChannelB, GainFollowsTheCurveOfItsMode)
{
    const struct
    {
        bool limiter;
        double level, gain;
    } cases[] = {
        {true, 0, 0.98816}, {true, 0.08, 0.19892}, {true, 0.105, 0}, {false, 0, 0.97723}, {false, -3, 0.046985}};
    for (const auto& c : cases) {
        DynamicsChannelB channel; // its times are 0, so the envelope jumps to the level
        channel.setHold(1);
        channel.setMode(c.limiter);
        channel.processSample(c.level);
        EXPECT_NEAR(channel.getGain(), c.gain, 1e-5) << c.level;
    }
}

TEST(DynamicsChannelB, HoldRaisesTheDetectorFloor)
{
    const struct
    {
        bool limiter;
        double hold, floor;
    } cases[] = {{true, 1, 0.05756}, {true, 0, 0.07666}, {true, -1, 0.091},
                 {false, 1, 0.0106}, {false, 0, 0.0318}, {false, -1, 0.1}};
    for (const auto& c : cases) {
        DynamicsChannelB channel;
        channel.setHold(c.hold);
        channel.setMode(c.limiter);
        channel.processSample(0);
        EXPECT_NEAR(channel.getEnvelope(), c.floor, 1e-5) << c.hold;
    }
}

TEST(DynamicsChannel, TheAttackTimeSetsHowFastTheEnvelopeRises)
{
    const struct
    {
        double milliseconds, envelope;
    } cases[] = {{0, 1}, {100, 1 - 0.99963511}, {150, 1 - 0.99975672}, {-5, 0}};
    for (const auto& c : cases) {
        DynamicsChannel channel;
        channel.setAttackTime(c.milliseconds);
        channel.setSampleRate(96000); // leaves the coefficient alone
        channel.processSample(-3);
        EXPECT_NEAR(channel.getEnvelope(), c.envelope, 1e-8) << c.milliseconds;
    }
}

TEST(DynamicsChannel, GainAndReductionFollowTheCurvesOfItsMode)
{
    const struct
    {
        bool limiter;
        double level, gain, reduction;
    } cases[] = {
        {false, 0, 1.01128, 0.207}, {false, 0.1, 0.20859, 3}, {true, 0, 0.99998, 0.213}, {true, 1, 0.03848, 11.258}};
    for (const auto& c : cases) {
        DynamicsChannel channel;
        channel.setMode(c.limiter);
        channel.processSample(c.level);
        EXPECT_NEAR(channel.getGain(), c.gain, 1e-5) << c.level;
        EXPECT_NEAR(channel.getReduction(), c.reduction, 1e-3) << c.level;
    }
    EXPECT_NEAR(DynamicsChannel().meterCurve(10), 1.0714, 1e-9);
}

TEST(DynamicsChannel, ThePreFilterOfTheNearestUsualRateTakesOutDirectCurrent)
{
    const auto settled = [](double rate) {
        constexpr double kQuiet = 1e-6; // far below any compression
        DynamicsChannel channel;
        channel.setSampleRate(rate);
        for (int n = 0; n < 200000; ++n)
            channel.processSample(kQuiet);
        return channel.processSample(kQuiet) / channel.getGain() / kQuiet;
    };
    EXPECT_NEAR(20 * std::log10(settled(44100)), -19.8, 0.1);
    EXPECT_EQ(settled(50000), settled(48000));
    EXPECT_NE(settled(46000), settled(45999));
    EXPECT_EQ(settled(400000), settled(192000));
}

} // namespace
} // namespace limiter
