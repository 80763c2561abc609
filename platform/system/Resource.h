#pragma once

#include <optional>
#include <string_view>

namespace sys {

/// The bytes of a resource of the DLL or program that this code is linked into. They stay for as long as it is loaded.
std::optional<std::string_view> findResource(const char* type, int id);

} // namespace sys
