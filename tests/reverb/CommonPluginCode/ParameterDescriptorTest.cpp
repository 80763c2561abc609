#include "reverb/CommonPluginCode/ParameterDescriptor.h"

#include <gtest/gtest.h>

namespace reverb {
namespace {

TEST(ParameterDescriptor, EachCurveMapsToItsRealValues)
{
    const struct
    {
        Curve curve;
        float minimum, maximum, value, real;
    } cases[] = {
        {Curve::InvertedQuadratic, -144, 0, 1, 0},
        {Curve::InvertedQuadratic, -144, 0, 0.5F, -36},
        {Curve::InvertedQuadratic, -144, 0, 0, -144},
        {Curve::Quadratic, -20, 20, 0.5F, 0},
        {Curve::Quadratic, -20, 20, 0, -20},
        {Curve::Quadratic, -20, 20, 0.75F, 5.1005F},
        {Curve::Exponential, 16, 0.5F, 0.004F, 16},
        {Curve::Exponential, 16, 0.5F, 0.5F, 2.828427F},
        {Curve::Exponential, 16, 0.5F, 1, 0.5F},
        {Curve::Linear, 1, 3, 0.5F, 2},
        {Curve::Switch, 0, 1, 0.5F, 0},
        {Curve::Switch, 0, 1, 0.500001F, 1},
        {Curve::Reciprocal, 1, 50, 0.75F, 4},
        {Curve::Reciprocal, 1, 50, 0.999F, 50},
        {Curve::Reciprocal, 1, 50, 1, 50},
    };
    for (const auto& [curve, minimum, maximum, value, real] : cases)
        EXPECT_FLOAT_EQ(mapNormalisedValue(value, {.minimum = minimum, .maximum = maximum, .curve = curve}), real);
}

TEST(ParameterDescriptor, EachUnitChoosesItsDecimalsByTheSizeOfTheValue)
{
    const struct
    {
        Unit unit;
        float real;
        const char* text;
    } cases[] = {
        {Unit::Decibels, -0.0004F, "0.0"},
        {Unit::Decibels, -0.5F, "-0.500"},
        {Unit::Decibels, -1, "-1.00"},
        {Unit::Decibels, 12.34F, "+12.3"},
        {Unit::Hertz, 99.5F, "99.50"},
        {Unit::Hertz, 100, "100.0"},
        {Unit::Hertz, 1000, "1000"},
        {Unit::Milliseconds, 0.5F, "0.500"},
        {Unit::Milliseconds, 1, "1.00"},
        {Unit::Milliseconds, 100, "100.0"},
        {Unit::Milliseconds, 1000.5F, "1001"},
        {Unit::Seconds, 1, "1.000"},
        {Unit::Seconds, 1.5F, "1.50"},
        {Unit::Ratio, 100, "100.00"},
        {Unit::Ratio, 101, "101"},
        {Unit::Percent, 0, "0.0"},
        {Unit::Percent, -3, "-3.00"},
        {Unit::Metres, 6.08F, "6.1"},
        {Unit::OnOff, 1, "On"},
    };
    for (const auto& [unit, real, text] : cases)
        EXPECT_EQ(formatParameterValue(1, {.unit = unit, .minimum = real, .maximum = real, .curve = Curve::Linear}),
                  text);
}

} // namespace
} // namespace reverb
