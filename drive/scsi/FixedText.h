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

} // namespace drive
