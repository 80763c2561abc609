#include "drive/cd/Sector.h"
#include "drive/device/CDRomDevice.h"

// Before MMC every maker had a mode page of its own for the read speed. Speeds 0 and 255 ask for the fastest.

namespace drive {
namespace {

constexpr std::uint8_t kFastest = 0xFF;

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
    return device.SelectPage(
        ModePage(ModeForm::Six, 0x31, 2).U8(2, speed == 0 || speed == kFastest ? kFastest : speed / 2));
}

bool SetSpeedPage31Nibble(TCDRomDevice& device, std::uint8_t speed)
{
    const auto current = device.SensePage(ModeForm::Six, 0x31, 16);
    return device.SelectPage(ModePage(ModeForm::Six, 0x31, 2)
                                 .WithBlockDescriptor(kUserDataSize)
                                 .U8(3, (speed == 0 ? 2 : speed) << 4)
                                 .Bits(3, 0x0F, current ? current->ListByte(15) : 0));
}

bool SetSpeedPage31(TCDRomDevice& device, std::uint8_t speed)
{
    return device.SelectPage(ModePage(ModeForm::Six, 0x31, 2).U8(2, speed == 0 ? kFastest : speed));
}

bool SetSpeedPage23(TCDRomDevice& device, std::uint8_t speed)
{
    auto page = device.SensePage(ModeForm::Six, 0x23, 20);
    const std::uint8_t code = speed == kFastest ? 0 : speed;
    return page && device.SelectPage(page->ClearHeader(1).U8(2, code).U8(4, code).Resize(page->PageOffset() + 8));
}

bool SetSpeedPage20(TCDRomDevice& device, std::uint8_t speed)
{
    return device.SelectPage(
        ModePage(ModeForm::Six, 0x20, 2).WithBlockDescriptor(kUserDataSize).U8(2, speed == 0 ? kFastest : speed));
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
