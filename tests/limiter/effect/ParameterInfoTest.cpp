#include "limiter/effect/ParameterInfo.h"

#include <gtest/gtest.h>

namespace limiter {
namespace {

TEST(ParameterInfo, MapsLogarithmicallyByFlagAndClampsOnlyTowardsTheHost)
{
    ParameterInfo info{.unit = ParameterUnit::Hertz, .minValue = 20, .maxValue = 2000};
    EXPECT_FLOAT_EQ(info.normalizedToValue(1.5f), 2990);

    info.flags |= ParameterInfo::kDisplayLogarithmic;
    EXPECT_FLOAT_EQ(info.normalizedToValue(0.5f), 200);
    EXPECT_FLOAT_EQ(info.valueToNormalized(200), 0.5f);
    EXPECT_EQ(info.valueToNormalized(5000), 1);
    EXPECT_EQ(info.valueToNormalized(-1), 0);
}

TEST(ParameterInfo, EveryIndexSurvivesTheWayThroughTheHost)
{
    const ParameterInfo info{.unit = ParameterUnit::Indexed, .minValue = -7, .maxValue = 30};
    for (int index = -7; index <= 30; ++index)
        EXPECT_EQ(indexOf(info.normalizedToValue(info.valueToNormalized(static_cast<float>(index)))), index);
}

} // namespace
} // namespace limiter
