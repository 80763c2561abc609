#include "platform/system/CodePage.h"

#include <locale>

namespace sys {
namespace {

const std::ctype<char>& ascii()
{
    return std::use_facet<std::ctype<char>>(std::locale::classic());
}

} // namespace

bool isLeadByte(char /*byte*/)
{
    return false;
}

bool isLowerCaseLetter(std::string_view character)
{
    return character.size() == 1 && ascii().is(std::ctype_base::lower, character.front());
}

std::string toLowerCase(std::string_view text)
{
    std::string result(text);
    ascii().tolower(result.data(), result.data() + result.size());
    return result;
}

std::string toUpperCase(std::string_view text)
{
    std::string result(text);
    ascii().toupper(result.data(), result.data() + result.size());
    return result;
}

} // namespace sys
