#include "tests/support/drive/standin/win32/Forwarding.h"

STAND_IN_EXPORT std::uint32_t GetASPI32SupportInfo()
{
    return support::forward(__func__);
}

STAND_IN_EXPORT std::uint32_t SendASPI32Command(void* request)
{
    return support::forward(__func__, request);
}
