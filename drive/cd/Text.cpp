#include "drive/cd/Text.h"

#include "platform/system/CodePage.h"

#include <algorithm>

namespace drive {
namespace {

/// The one or two bytes that make the first character of a text that is not empty.
std::string_view FirstCharacter(std::string_view text)
{
    return text.substr(0, sys::isLeadByte(text.front()) ? 2 : 1);
}

bool HasLowerCaseLetter(std::string_view text)
{
    while (!text.empty()) {
        const std::string_view character = FirstCharacter(text);
        if (sys::isLowerCaseLetter(character))
            return true;
        text.remove_prefix(character.size());
    }
    return false;
}

} // namespace

std::string_view SkipBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

std::string Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return std::string(SkipBlanks(text));
}

std::string_view TakeUpTo(std::string_view& text, std::string_view separator)
{
    const std::string_view item = text.substr(0, text.find(separator));
    text.remove_prefix(std::min(item.size() + separator.size(), text.size()));
    return item;
}

std::string UpperCase(std::string text)
{
    for (char& character : text) {
        if (character >= 'a' && character <= 'z')
            character = static_cast<char>(character - 'a' + 'A');
    }
    return text;
}

std::string BlanksToUnderscores(std::string_view text)
{
    std::string result(text);
    std::ranges::replace(result, ' ', '_');
    return result;
}

std::string StripTrailingBackslash(std::string_view path)
{
    if (path.ends_with('\\'))
        path.remove_suffix(1);
    return std::string(path);
}

std::string CapitalizeAllCapsName(std::string_view name)
{
    if (name.empty() || HasLowerCaseLetter(name))
        return std::string(name);

    std::string result = sys::toLowerCase(name);
    const std::string_view first = FirstCharacter(result);
    const std::string capital = first.size() == 1 ? UpperCase(std::string(first)) : sys::toUpperCase(first);
    return result.replace(0, first.size(), capital);
}

} // namespace drive
