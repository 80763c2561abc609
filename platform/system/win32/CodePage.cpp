#include "platform/system/CodePage.h"

#include <windows.h>

#include <array>

namespace sys {

bool isLeadByte(char byte)
{
    return IsDBCSLeadByte(static_cast<BYTE>(byte)) != FALSE;
}

bool isLowerCaseLetter(std::string_view character)
{
    constexpr WORD kLowerCaseLetter = C1_ALPHA | C1_LOWER;
    std::array<WORD, 2> types{};
    const int size = static_cast<int>(character.substr(0, types.size()).size());
    return GetStringTypeExA(LOCALE_SYSTEM_DEFAULT, CT_CTYPE1, character.data(), size, types.data()) != FALSE &&
           (types.front() & kLowerCaseLetter) == kLowerCaseLetter;
}

std::string toLowerCase(std::string_view text)
{
    std::string result(text);
    CharLowerBuffA(result.data(), static_cast<DWORD>(result.size()));
    return result;
}

std::string toUpperCase(std::string_view text)
{
    std::string result(text);
    CharUpperBuffA(result.data(), static_cast<DWORD>(result.size()));
    return result;
}

} // namespace sys
