#pragma once

#include <string>
#include <string_view>

namespace drive {

std::string BlanksToUnderscores(std::string_view text);

/// Removes at most one backslash from the end.
std::string StripTrailingBackslash(std::string_view path);

/// Turns "ACME CORP" into "Acme corp". A name that already has a lower-case letter is kept.
std::string CapitalizeAllCapsName(std::string_view name);

} // namespace drive
