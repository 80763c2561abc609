#pragma once

#include "tests/support/plugin/PluginHost.h"

#include <span>
#include <string>

namespace examples {

/// Applies settings of the form NAME=VALUE and prints what the plug-in makes of them. Throws on a name it does not
/// have.
void applySettings(const support::PluginHost& host, std::span<const std::string> settings);

} // namespace examples
