#include "reverb/editor/logic/GraphAxes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace reverb {
namespace {

TEST(GraphAxes, RunFrom10HertzToATopThatFollowsTheSampleRate)
{
    const std::pair<float, double> tops[] = {{44100, 20000}, {50000.9f, 20000}, {50001, 40000},
                                             {96000, 40000}, {100001, 80000},   {192000, 80000}};
    GraphAxes axes(112);
    for (const auto& [rate, top] : tops) {
        axes.setSampleRate(rate);
        EXPECT_DOUBLE_EQ(axes.xToFrequency(0), 10);
        EXPECT_NEAR(axes.xToFrequency(510), top, 1e-6);
        EXPECT_EQ(axes.frequencyToX(std::sqrt(10 * top)), 255);
    }
}

TEST(GraphAxes, PutTheScaleFortyPixelsFromTheCentre)
{
    GraphAxes axes(112);
    for (const double scale : {6.0, 20.0, 40.0, 80.0}) {
        axes.setGraphScale(scale);
        EXPECT_EQ(axes.gainToY(0.99 * scale), 16);
        EXPECT_DOUBLE_EQ(axes.yToGain(95), -scale * 39.5 / 40);
    }
    EXPECT_GT(axes.gainToY(-HUGE_VAL), 112) << "a filter's zero";
}

} // namespace
} // namespace reverb
