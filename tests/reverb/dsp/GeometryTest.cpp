#include "reverb/dsp/DspProcessor.h"
#include "reverb/dsp/EarlyReflections.h"
#include "reverb/dsp/Tail.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace reverb {
namespace {

using testing::ElementsAre;

TEST(RateMultiplier, FollowsTheClassOfTheTruncatedRateAndFallsBackAbove204kHz)
{
    for (const auto& [rate, multiplier] : {std::pair{8000.0F, 1},
                                           {51000.9F, 1},
                                           {51001.0F, 2},
                                           {102000.0F, 2},
                                           {102001.0F, 4},
                                           {204000.0F, 4},
                                           {204001.0F, 1}})
        EXPECT_EQ(CDspProcessor::rateMultiplier(rate), multiplier) << rate;
}

TEST(EarlyGeometry, TheLargestWideRoomAt48kHz)
{
    const EarlyGeometry lines = layOutEarlyLines({.shape = 0, .metres = 30, .position = 1}, 48000);
    EXPECT_EQ(lines[early_line::kPreDelay].length, 8315U);
    EXPECT_EQ(lines[early_line::fedFromLeft(3)].length, 36711U);
    EXPECT_EQ(lines[early_line::fedFromRight(3)].length, 18355U);
}

TEST(EarlyGeometry, EveryLineHasItsOwnSamplesInsideOneBuffer)
{
    for (const float rate : {1.0F, 8000.0F, 192000.0F, 194000.0F, 384000.0F, 1e7F}) {
        for (const EarlyRoom& room : {EarlyRoom{3, 0.1, 0.1, 0.1, true}, EarlyRoom{0, 30, 1, 2, true},
                                      EarlyRoom{0, 30, 0.1, 0.1, true}, EarlyRoom{1, 0.1, 1, 30, false}}) {
            EarlyGeometry lines = layOutEarlyLines(room, rate);
            std::ranges::sort(lines, {}, &EarlySegment::start);
            std::size_t end = 0;
            for (const auto& [start, length] : lines) {
                EXPECT_GE(length, 1U);
                EXPECT_GE(start, end);
                end = start + length;
                EXPECT_EQ(start / kEarlyBufferSamples, (end - 1) / kEarlyBufferSamples) << rate;
            }
            EXPECT_LE(end, 2 * kEarlyBufferSamples);
        }
    }
}

TEST(EarlyReflections, FeedbackLeavesOnlySoMuchFeedAlong)
{
    EXPECT_DOUBLE_EQ(effectiveFeedAlong(1, 0.9), 0.38);
    EXPECT_DOUBLE_EQ(effectiveFeedAlong(0.3, 0.9), 0.3);
}

TEST(TailGeometry, LengthsAreTruncatedOnceAndGainsHardlyDependOnTheRate)
{
    const TailGeometry base = TailGeometry::of(0.54, 1.5, 48000);
    std::vector<int> allpasses, delays;
    for (const TailGeometry::Pair& pair : base.pairs) {
        allpasses.push_back(pair.allpassLength);
        delays.push_back(pair.delayLength);
    }
    EXPECT_THAT(allpasses, ElementsAre(267, 330, 358, 388, 393, 418, 449, 528));
    EXPECT_THAT(delays, ElementsAre(852, 1052, 1141, 1238, 1251, 1332, 1429, 1681));

    const TailGeometry::Pair doubled = TailGeometry::of(0.54, 1.5, 96000).pairs[0];
    EXPECT_EQ(doubled.delayLength, 1705);
    EXPECT_NEAR(doubled.decayGain, base.pairs[0].decayGain, 1e-4);
}

} // namespace
} // namespace reverb
