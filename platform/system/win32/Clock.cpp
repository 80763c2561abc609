#include "platform/system/Clock.h"

#include <windows.h>

#include <array>

namespace sys {

void sleepFor(std::chrono::milliseconds duration)
{
    Sleep(static_cast<DWORD>(duration.count()));
}

std::uint32_t tickCount()
{
    return GetTickCount();
}

std::string localDateAndTime()
{
    constexpr int kLongestText = 80;
    SYSTEMTIME now;
    GetLocalTime(&now);
    std::array<char, kLongestText + 1> date{};
    std::array<char, kLongestText + 1> time{};
    GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &now, nullptr, date.data(), kLongestText);
    GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &now, nullptr, time.data(), kLongestText);
    return std::string(date.data()) + ' ' + time.data();
}

} // namespace sys
