#pragma once

#include <string>

namespace reverb {

/// What a parameter is measured in, which also chooses how its value is written.
enum class Unit
{
    Plain = 0,
    OnOff = 1,
    InOut = 2,
    Decibels = 3,
    Hertz = 5,
    Kilohertz = 6,
    Milliseconds = 7,
    Seconds = 8,
    Ratio = 9,
    Percent = 10,
    Metres = 14,
    Factor = 15,
};

/// How a normalised value, 0 to 1, becomes a real one.
enum class Curve
{
    Quadratic = 0, ///< finest around the middle of the range
    Exponential = 1,
    Linear = 2,
    Switch = 3,
    InvertedQuadratic = 4, ///< finest at the top of the range
    Reciprocal = 5,
};

/// All that the host and the editor need to know about one parameter.
struct ParameterDescriptor
{
    const char* name;
    const char* shortName;
    Unit unit;
    float defaultValue; ///< normalised
    float minimum;      ///< the real value at 0, which may be the greater of the two
    float maximum;
    Curve curve;

    constexpr bool isSwitch() const { return curve == Curve::Switch; }
};

/// Widens a normalised value by a hundredth about its middle, so that a control reaches its ends a little early.
double stretchNormalised(double value);

/// The real value, within the parameter's range, for a normalised one. It keeps a double's precision, which the
/// engine works from; only the copy that the editor reads is a float.
double mapNormalisedValue(float value, const ParameterDescriptor& parameter);

/// The label that the host shows beside a value.
const char* unitName(Unit unit);

/// The text that the host shows for a normalised value, without the label.
std::string formatParameterValue(float value, const ParameterDescriptor& parameter);

} // namespace reverb
