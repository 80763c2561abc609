#pragma once

#include <string>
#include <string_view>

namespace drive {

/// Control characters count as blanks, also for the two functions below.
constexpr bool IsBlank(char character)
{
    return static_cast<unsigned char>(character) <= ' ';
}

std::string_view SkipBlanks(std::string_view text);
std::string Trim(std::string_view text);

/// Takes the text up to `separator`, and the separator, off the front of `text`.
std::string_view TakeUpTo(std::string_view& text, std::string_view separator);

/// For comparing names. Only the letters a to z change.
std::string UpperCase(std::string text);

std::string BlanksToUnderscores(std::string_view text);

/// Removes at most one backslash from the end.
std::string StripTrailingBackslash(std::string_view path);

/// Turns "ACME CORP" into "Acme corp". A name that already has a lower-case letter is kept.
std::string CapitalizeAllCapsName(std::string_view name);

} // namespace drive
