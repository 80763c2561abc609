#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace vst {

/// Copies as much of a text as fits into a field, and terminates it. The rest of the field is left alone.
inline void copyText(std::span<char> field, std::string_view text)
{
    field[text.copy(field.data(), field.size() - 1)] = '\0';
}

/// What printf would print.
template <class... Arguments>
std::string formatText(const char* format, Arguments... arguments)
{
    std::string text(std::snprintf(nullptr, 0, format, arguments...), '\0');
    std::snprintf(text.data(), text.size() + 1, format, arguments...);
    return text;
}

} // namespace vst
