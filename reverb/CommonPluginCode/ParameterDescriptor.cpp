#include "reverb/CommonPluginCode/ParameterDescriptor.h"

#include "platform/vst/Text.h"

#include <algorithm>
#include <cmath>

namespace reverb {
namespace {

constexpr float kStretch = 1.01F;
constexpr float kSwitchThreshold = 0.5F;

struct UnitName
{
    Unit unit;
    const char* name;
};

constexpr UnitName ParameterUnitNames[] = {
    {Unit::Decibels, "dB"},     {Unit::Hertz, "Hz"},  {Unit::Kilohertz, "kHz"},
    {Unit::Milliseconds, "mS"}, {Unit::Seconds, "S"}, {Unit::Ratio, ":1"},
    {Unit::Percent, "%"},       {Unit::Metres, "m"},  {Unit::Factor, "X"},
};

/// -1 to 1 and a little beyond.
double stretchedAboutMiddle(double value)
{
    return (2 * value - 1) * kStretch;
}

/// The value at x of a curve that rises from low to high. It may overshoot them.
double followCurve(Curve curve, double x, double low, double high)
{
    switch (curve) {
    case Curve::Quadratic: {
        const double t = stretchedAboutMiddle(x);
        const double middle = static_cast<float>((low + high) * 0.5);
        return middle + static_cast<float>(t * t) * ((t < 0 ? low : high) - middle);
    }
    case Curve::Exponential:
        return low * std::pow(high / low, stretchNormalised(x));
    case Curve::Linear:
        return low + x * (high - low);
    case Curve::InvertedQuadratic:
        return low + (1 - (x - 1) * (x - 1)) * (high - low);
    case Curve::Reciprocal:
        return x >= 1 ? high : 1 / (1 - x);
    case Curve::Switch:
        break;
    }
    return x > kSwitchThreshold ? high : low;
}

std::string formatDecibels(double decibels)
{
    const double magnitude = std::abs(decibels);
    if (magnitude < 0.0005)
        return "0.0";
    return vst::formatText(magnitude < 1 ? "%+1.3f" : magnitude < 10 ? "%+2.2f" : "%+2.1f", decibels);
}

std::string formatMilliseconds(double milliseconds)
{
    if (milliseconds >= 1000)
        return std::to_string(std::lround(milliseconds));
    return vst::formatText(milliseconds < 1 ? "%2.3f" : milliseconds < 100 ? "%2.2f" : "%3.1f", milliseconds);
}

} // namespace

double stretchNormalised(double value)
{
    return std::clamp((stretchedAboutMiddle(value) + 1) * 0.5, 0.0, 1.0);
}

double mapNormalisedValue(float value, const ParameterDescriptor& parameter)
{
    const double low = std::min(parameter.minimum, parameter.maximum);
    const double high = std::max(parameter.minimum, parameter.maximum);
    const double x = parameter.minimum > parameter.maximum ? 1.0 - value : value;
    return std::clamp(followCurve(parameter.curve, x, low, high), low, high);
}

const char* unitName(Unit unit)
{
    const auto* const row = std::ranges::find(ParameterUnitNames, unit, &UnitName::unit);
    return row == std::end(ParameterUnitNames) ? "" : row->name;
}

std::string formatParameterValue(float value, const ParameterDescriptor& parameter)
{
    const double real = mapNormalisedValue(value, parameter);
    switch (parameter.unit) {
    case Unit::OnOff:
        return value > kSwitchThreshold ? "On" : "Off";
    case Unit::InOut:
        return value > kSwitchThreshold ? "In" : "Out";
    case Unit::Decibels:
        return formatDecibels(real);
    case Unit::Hertz:
        return vst::formatText(real < 100 ? "%2.2f" : real < 1000 ? "%2.1f" : "%2.0f", real);
    case Unit::Milliseconds:
        return formatMilliseconds(real);
    case Unit::Seconds:
        return vst::formatText(real <= 1 ? "%2.3f" : "%2.2f", real);
    case Unit::Ratio:
        return vst::formatText(real <= 100 ? "%2.2f" : "%2.0f", real);
    case Unit::Percent:
        return vst::formatText(real == 0 ? "%2.1f" : "%2.2f", real);
    case Unit::Metres:
        return vst::formatText("%2.1f", real);
    case Unit::Plain:
    case Unit::Kilohertz:
    case Unit::Factor:
        break;
    }
    return vst::formatText("%2.2f", real);
}

} // namespace reverb
