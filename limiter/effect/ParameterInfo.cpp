#include "limiter/effect/ParameterInfo.h"

#include <algorithm>
#include <cmath>

namespace limiter {
namespace {

/// An indexed parameter's range is this much longer at the top, and its values are moved this far from zero before
/// they are truncated, so that rounding on the way through the host cannot lose a step.
constexpr float kIndexMargin = 0.01f;

double topOf(const ParameterInfo& info)
{
    return info.unit == ParameterUnit::Indexed ? double{info.maxValue} + kIndexMargin : info.maxValue;
}

bool isLogarithmic(const ParameterInfo& info)
{
    return (info.flags & ParameterInfo::kDisplayMask) == ParameterInfo::kDisplayLogarithmic;
}

} // namespace

float ParameterInfo::normalizedToValue(float normalized) const
{
    const double top = topOf(*this);
    return static_cast<float>(isLogarithmic(*this) ? minValue * std::pow(top / minValue, normalized)
                                                   : minValue + normalized * (top - minValue));
}

float ParameterInfo::valueToNormalized(float value) const
{
    const double top = topOf(*this);
    const double bounded = std::clamp<double>(value, minValue, top);
    return static_cast<float>(isLogarithmic(*this) ? std::log(bounded / minValue) / std::log(top / minValue)
                                                   : (bounded - minValue) / (top - minValue));
}

std::string_view ParameterInfo::label() const
{
    constexpr std::string_view kNone = " ";
    switch (unit) {
    case ParameterUnit::Percent:
    case ParameterUnit::LinearGain:
        return "%";
    case ParameterUnit::Seconds:
        return "second";
    case ParameterUnit::Hertz:
        return "Hz";
    case ParameterUnit::Decibels:
        return "dB";
    case ParameterUnit::Milliseconds:
        return "ms";
    case ParameterUnit::Custom:
        return unitName.empty() ? kNone : unitName;
    default:
        return kNone;
    }
}

int indexOf(float value)
{
    return static_cast<int>(value >= 0 ? value + kIndexMargin : value - kIndexMargin);
}

std::vector<std::string> splitValueStrings(std::string_view list, char separator)
{
    std::vector<std::string> items(1);
    for (const char character : list) {
        if (character == separator)
            items.emplace_back();
        else
            items.back() += character;
    }
    return items;
}

} // namespace limiter
