#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

// Texts in the fixed-width fields of replies and records, and the small tools that take texts apart.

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

constexpr std::string_view SkipBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

inline std::string Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return std::string(SkipBlanks(text));
}

/// Takes the text up to `separator`, and the separator, off the front of `text`.
constexpr std::string_view TakeUpTo(std::string_view& text, std::string_view separator)
{
    const std::string_view item = text.substr(0, text.find(separator));
    text.remove_prefix(std::min(item.size() + separator.size(), text.size()));
    return item;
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
