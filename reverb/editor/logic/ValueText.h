#pragma once

#include "reverb/CommonPluginCode/ParameterDescriptor.h"

#include <string>

// Between a parameter's normalised value and what the user reads and types.
namespace reverb {

/// The inverse of `mapNormalisedValue`. The result is always a number from 0 to 1.
float normaliseParameterValue(double value, const ParameterDescriptor& parameter);

/// A real value with its unit, short enough for the field under a control.
std::string formatFieldValue(float value, const ParameterDescriptor& parameter);

/// The normalised value for the decimal number that a text begins with, or for 0 when it begins with none.
/// For a parameter that ends at zero, the minus sign may be left out.
float textToValue(const std::string& text, const ParameterDescriptor& parameter);

} // namespace reverb
