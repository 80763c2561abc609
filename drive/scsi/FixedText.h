#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

// Texts in the fixed-width fields of replies and records.

namespace drive {

/// The field's characters up to its first zero.
inline std::string TextOf(std::span<const char> field)
{
    return {field.begin(), std::ranges::find(field, '\0')};
}

/// Stores as much of `text` as fits with a zero behind it. The rest of the field is left alone.
inline void StoreText(std::span<char> field, std::string_view text)
{
    *std::ranges::copy(text.substr(0, field.size() - 1), field.begin()).out = '\0';
}

/// Control characters count as blanks.
constexpr bool IsBlank(char character)
{
    return static_cast<unsigned char>(character) <= ' ';
}

inline std::string TrimRight(std::string_view text)
{
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

inline std::string Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    return TrimRight(text);
}

/// For comparing names. Only the letters a to z change.
inline std::string UpperCase(std::string text)
{
    for (char& character : text) {
        if (character >= 'a' && character <= 'z')
            character = static_cast<char>(character - 'a' + 'A');
    }
    return text;
}

} // namespace drive
