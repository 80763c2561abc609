#pragma once

#include <string>
#include <string_view>

// Letters and their case in the system's 8-bit code page, in which a character may take two bytes. Natively that is
// plain ASCII.

namespace sys {

/// Whether `byte` begins a double-byte character.
bool isLeadByte(char byte);

/// `character` is the one or two bytes of a single character.
bool isLowerCaseLetter(std::string_view character);

std::string toLowerCase(std::string_view text);
std::string toUpperCase(std::string_view text);

} // namespace sys
