#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace limiter {

/// Why a parameter cannot be described.
enum class ParameterError : std::int32_t
{
    None = 0,
    InvalidScope = -10866,
    InvalidParameter = -10878,
    NoValueStrings = -10851,
};

/// The only scope that has parameters.
constexpr int kGlobalScope = 0;

/// Decides a parameter's label and how its value is shown.
enum class ParameterUnit : std::uint32_t
{
    Generic = 0,
    Indexed = 1,
    Boolean = 2,
    Percent = 3,
    Seconds = 4,
    Hertz = 8,
    Decibels = 13,
    LinearGain = 14,
    Milliseconds = 24,
    Custom = 26,
};

/// Describes one parameter, and maps between its real values and the host's range of 0 to 1.
struct ParameterInfo
{
    static constexpr std::uint32_t kReadableAndWritable = 0xc0000000;
    static constexpr std::uint32_t kDisplayMask = 0x470000;
    static constexpr std::uint32_t kDisplayLogarithmic = 0x400000;

    /// Not clamped.
    float normalizedToValue(float normalized) const;

    /// Clamped to 0..1.
    float valueToNormalized(float value) const;

    /// The unit as the host shows it behind the value.
    std::string_view label() const;

    std::string_view name;
    std::string_view unitName; ///< of a custom unit
    ParameterUnit unit = ParameterUnit::Generic;
    float minValue = 0;
    float maxValue = 1;
    float defaultValue = 0;
    std::uint32_t flags = kReadableAndWritable;
};

/// The whole number that an indexed parameter's real value stands for.
int indexOf(float value);

/// The items of a list such as "Off|On".
std::vector<std::string> splitValueStrings(std::string_view list, char separator);

} // namespace limiter
