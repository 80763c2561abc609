#include "tests/support/drive/standin/win32/Forwarding.h"

using std::uint32_t;
using std::uint8_t;

STAND_IN_EXPORT __attribute__((regparm(3))) uint32_t InitJukeLibrary(void* init)
{
    return support::forward(__func__, init);
}

STAND_IN_EXPORT uint32_t GetJukeBoxInfo(uint8_t* count, void** info)
{
    return support::forward(__func__, count, info);
}

STAND_IN_EXPORT uint32_t InitializeElementStatus(uint8_t changer)
{
    return support::forward(__func__, changer);
}

STAND_IN_EXPORT uint32_t ReadElementStatus(uint8_t changer, uint32_t element, void* descriptor)
{
    return support::forward(__func__, changer, element, descriptor);
}

STAND_IN_EXPORT uint32_t PositionToElement(uint8_t changer, uint32_t element)
{
    return support::forward(__func__, changer, element);
}

STAND_IN_EXPORT uint32_t MoveMedium(uint8_t changer, uint32_t source, uint32_t destination)
{
    return support::forward(__func__, changer, source, destination);
}

STAND_IN_EXPORT uint32_t InitializeMagazineStatus(uint8_t changer, uint32_t element)
{
    return support::forward(__func__, changer, element);
}

STAND_IN_EXPORT uint32_t PossibleMove(uint8_t changer, uint32_t source, uint32_t destination)
{
    return support::forward(__func__, changer, source, destination);
}
