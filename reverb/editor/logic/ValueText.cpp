#include "reverb/editor/logic/ValueText.h"

#include "platform/vst/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace reverb {
namespace {

/// Undoes `stretchNormalised`.
constexpr double kUnstretch = 0.990099;

/// Below this magnitude a signed value is shown as zero.
constexpr double kSmallestShown = 0.01;

/// The position along the curve, which lies outside 0 to 1 for some values outside the range.
double positionOnCurve(double value, const ParameterDescriptor& parameter)
{
    const double start = parameter.minimum;
    const double end = parameter.maximum;
    const double inRange = std::clamp(value, std::min(start, end), std::max(start, end));
    switch (parameter.curve) {
    case Curve::Exponential:
        return 0.5 + (std::log(inRange / start) / std::log(end / start) - 0.5) * kUnstretch;
    case Curve::InvertedQuadratic:
        return 1.0 - std::sqrt(1.0 - (inRange - start) / (end - start));
    case Curve::Quadratic: {
        const double middle = (start + end) / 2.0;
        const double reach = std::sqrt(std::abs((value - middle) / (end - middle)));
        return 0.5 + (value < middle ? -reach : reach) * kUnstretch / 2.0;
    }
    case Curve::Reciprocal:
        return end < start ? 1.0 / inRange : 1.0 - 1.0 / inRange;
    case Curve::Linear:
    case Curve::Switch:
        break;
    }
    return (value - start) / (end - start);
}

std::string withThreeFigures(double value, bool showPlus)
{
    const double magnitude = std::abs(value);
    if (magnitude < kSmallestShown)
        return "0.0";
    const char* format = magnitude < 10 ? "%s%2.2f" : magnitude < 100 ? "%s%2.1f" : "%s%2.0f";
    return vst::formatText(format, showPlus && value > 0 ? "+" : "", value);
}

std::string formatPercentage(double value)
{
    if (value == 0)
        return "0 %";
    return vst::formatText(std::abs(value) < 100 ? "%2.1f %%" : "%2.0f %%", value);
}

} // namespace

float normaliseParameterValue(double value, const ParameterDescriptor& parameter)
{
    // Unlike a clamp, this turns a NaN into 0.
    return static_cast<float>(std::fmin(std::fmax(positionOnCurve(value, parameter), 0.0), 1.0));
}

std::string formatFieldValue(float value, const ParameterDescriptor& parameter)
{
    switch (parameter.unit) {
    case Unit::Decibels:
        return withThreeFigures(value, true) + " dB";
    case Unit::Seconds:
        return vst::formatText(value < 10 ? "%2.2f s" : "%2.1f s", value);
    case Unit::Hertz:
        return vst::formatText(value < 100 ? "%2.1f Hz" : "%2.0f Hz", value);
    case Unit::Percent:
        return formatPercentage(value);
    case Unit::Metres:
        return vst::formatText("%2.1f m", value);
    case Unit::Factor:
        return vst::formatText("%2.1f X", value);
    default:
        return withThreeFigures(value, parameter.minimum * parameter.maximum < 0);
    }
}

float textToValue(const std::string& text, const ParameterDescriptor& parameter)
{
    // strtod alone would also read "nan", "inf" and hexadecimal. The comma is the decimal point in some locales.
    const std::string number = text.substr(0, text.find_first_not_of(" \t+-0123456789.,eE"));
    const double value = std::strtod(number.c_str(), nullptr);
    const bool endsAtZero = std::max(parameter.minimum, parameter.maximum) == 0;
    return normaliseParameterValue(endsAtZero ? -std::abs(value) : value, parameter);
}

} // namespace reverb
