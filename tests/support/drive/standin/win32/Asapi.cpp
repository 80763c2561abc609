#include "tests/support/drive/standin/win32/Forwarding.h"

STAND_IN_EXPORT std::uint32_t GetASAPI32SupportInfo()
{
    return support::forward(__func__);
}

STAND_IN_EXPORT std::uint32_t SendASAPI32Command(void* request)
{
    return support::forward(__func__, request);
}
