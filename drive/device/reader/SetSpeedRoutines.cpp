#include "drive/cd/Sector.h"
#include "drive/device/CDRomDevice.h"

// Before MMC every maker had a mode page of its own for the read speed. Speed 0 asks for the fastest, and so
// does 255 where the page has a whole byte for it.

namespace drive {
namespace {

constexpr std::uint8_t kFastest = 0xFF;

constexpr std::uint8_t kSpeedPage20 = 0x20;
constexpr std::uint8_t kSpeedPage23 = 0x23;
constexpr std::uint8_t kSpeedPage31 = 0x31;

/// One of the pages that hold two bytes, both zero so far.
ModePage ShortPage(std::uint8_t code)
{
    return {ModeForm::Six, code, 2};
}

bool SetSpeedIgnored(TCDRomDevice&, std::uint8_t)
{
    return true;
}

bool SetSpeedByCommand(TCDRomDevice& device, std::uint8_t speed)
{
    return device.SetCDSpeed(speed == 0 || speed == kFastest ? kFastestSpeed : CdSpeedOf(speed), kFastestSpeed);
}

bool SetSpeedPage31Half(TCDRomDevice& device, std::uint8_t speed)
{
    return device.SelectPage(ShortPage(kSpeedPage31).U8(2, speed == 0 || speed == kFastest ? kFastest : speed / 2));
}

bool SetSpeedPage31Nibble(TCDRomDevice& device, std::uint8_t speed)
{
    constexpr std::uint8_t kListSize = 16;
    constexpr std::uint8_t kDoubleSpeed = 2;

    // The speed shares the list's last byte with other settings, which are to stay.
    const auto current = device.SensePage(ModeForm::Six, kSpeedPage31, kListSize);
    return device.SelectPage(ShortPage(kSpeedPage31)
                                 .WithBlockDescriptor(kUserDataSize)
                                 .U8(3, (speed == 0 ? kDoubleSpeed : speed) << 4)
                                 .Bits(3, 0x0F, current ? current->ListByte(kListSize - 1) : 0));
}

bool SetSpeedPage31(TCDRomDevice& device, std::uint8_t speed)
{
    return device.SelectPage(ShortPage(kSpeedPage31).U8(2, speed == 0 ? kFastest : speed));
}

bool SetSpeedPage23(TCDRomDevice& device, std::uint8_t speed)
{
    constexpr std::uint8_t kListSize = 20;
    constexpr std::size_t kPageSize = 8;

    auto page = device.SensePage(ModeForm::Six, kSpeedPage23, kListSize);
    if (!page)
        return false;
    const std::uint8_t code = speed == kFastest ? 0 : speed;
    return device.SelectPage(page->ClearHeader(1).U8(2, code).U8(4, code).Resize(page->PageOffset() + kPageSize));
}

bool SetSpeedPage20(TCDRomDevice& device, std::uint8_t speed)
{
    return device.SelectPage(
        ShortPage(kSpeedPage20).WithBlockDescriptor(kUserDataSize).U8(2, speed == 0 ? kFastest : speed));
}

bool SetSpeedRefused(TCDRomDevice&, std::uint8_t)
{
    return false;
}

} // namespace

TSetSpeedProc SetSpeedRoutine(SpeedMethod method)
{
    switch (method) {
    case SpeedMethod::ByCommand:
        return SetSpeedByCommand;
    case SpeedMethod::Page31Half:
        return SetSpeedPage31Half;
    case SpeedMethod::Page31Nibble:
        return SetSpeedPage31Nibble;
    case SpeedMethod::Page31:
        return SetSpeedPage31;
    case SpeedMethod::Page23:
        return SetSpeedPage23;
    case SpeedMethod::Page20:
        return SetSpeedPage20;
    case SpeedMethod::Refused:
        return SetSpeedRefused;
    default:
        return SetSpeedIgnored;
    }
}

} // namespace drive
