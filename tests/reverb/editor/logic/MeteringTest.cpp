#include "reverb/editor/logic/Metering.h"

#include <gtest/gtest.h>

#include <cmath>

namespace reverb {
namespace {

/// Every test crosses the point where the tick count wraps.
constexpr std::uint32_t kStart = 0xFFFFFF00;

TEST(Metering, LightsSegmentsByThePiecewiseScale)
{
    const std::pair<double, int> cases[] = {{12, 20}, {0, 20},  {-2, 19}, {-10, 15}, {-19.9, 11}, {-20, 10}, {-23, 9},
                                            {-32, 6}, {-36, 5}, {-40, 4}, {-45, 3},  {-59.9, 1},  {-60, 0},  {-90, 0}};
    for (const auto& [decibels, lit] : cases)
        EXPECT_EQ(litSegments(decibels), lit) << decibels;
}

TEST(Metering, RisesAtOnceAndFallsByDegreesUnderAPeakThatIsHeldForTwoSeconds)
{
    MeterBallistics meter;
    EXPECT_EQ(meter.update(0, kStart), (MeterSegments{0, 0}));
    EXPECT_EQ(meter.update(1, kStart), (MeterSegments{20, 20}));
    for (int update = 1; update <= 100; ++update) {
        const int lit = litSegments(update * 20 * std::log10(0.85));
        EXPECT_EQ(meter.update(update == 3 ? NAN : 0, kStart + 20 * update), (MeterSegments{lit, 20})) << update;
    }
    // The first step down still lit every segment, so the hold counts from there.
    EXPECT_EQ(meter.update(0, kStart + 2020), (MeterSegments{0, 20}));
    EXPECT_EQ(meter.update(0, kStart + 2021), (MeterSegments{0, 19}));
    EXPECT_EQ(meter.update(0, kStart + 2022), (MeterSegments{0, 18}));
    EXPECT_EQ(meter.update(0.6f, kStart + 2023), (MeterSegments{18, 18}));
    EXPECT_EQ(meter.update(0, kStart + 4023), (MeterSegments{18, 18}));
}

TEST(Metering, HoldsAnOverAsLongAsTheModeSays)
{
    constexpr std::uint32_t kForEver = 1'000'000;
    const std::pair<int, std::uint32_t> holds[] = {{0, kForEver}, {1, 2000}, {2, 5000}, {3, kForEver}, {-1, kForEver}};
    for (const auto& [mode, hold] : holds) {
        ClipHold light;
        light.setHoldMode(mode);
        light.update(true, kStart - 1500);
        light.update(true, kStart);
        light.update(false, kStart + hold);
        EXPECT_TRUE(light.isLit()) << mode;
        light.update(false, kStart + hold + 1);
        EXPECT_EQ(light.isLit(), hold == kForEver) << mode;
    }
}

TEST(Metering, MovesEvery40MillisecondsAndFreezesForAWhileWhenTheAudioStops)
{
    const std::tuple<std::uint32_t, bool, bool> steps[] = {
        {0, true, true},     {39, true, false},    {40, true, true},    {80, false, false},  {1320, false, false},
        {1321, false, true}, {1340, false, false}, {1361, false, true}, {1362, true, false}, {1500, false, false},
    };
    IdleThrottle throttle;
    for (const auto& [time, audioFlows, moves] : steps)
        EXPECT_EQ(throttle.admits(kStart + time, audioFlows), moves) << time;
}

} // namespace
} // namespace reverb
