#include "platform/system/Clock.h"

#include <windows.h>

namespace sys {

void sleepFor(std::chrono::milliseconds duration)
{
    Sleep(static_cast<DWORD>(duration.count()));
}

std::uint32_t tickCount()
{
    return GetTickCount();
}

} // namespace sys
