// Write speeds, and the vendor page with the underrun switch.

#include "drive/device/CDRDevice.h"
#include "drive/scsi/CapabilitiesPage.h"

namespace drive {
namespace {

constexpr std::uint8_t kUnderrunPage = 0x30;
constexpr std::uint8_t kUnderrunPageSize = 16;
constexpr std::uint8_t kUnderrunListSize = 32;

constexpr int kSenseAttempts = 3;

std::uint16_t SpeedField(std::uint32_t speed)
{
    return static_cast<std::uint16_t>(std::min<std::uint32_t>(speed, kFastestSpeed));
}

} // namespace

void TCDRDevice::GetModePageSpeeds(TSpeedList& list)
{
    list = {};
    const auto page = SenseSpeeds();
    if (!page)
        return;
    const std::uint16_t readSpeed = page->Be16(capabilities::kCurrentReadSpeed);
    const std::uint16_t maximum = page->Be16(capabilities::kMaxWriteSpeed);
    const std::uint16_t current = page->Be16(capabilities::kCurrentWriteSpeed);
    if (readSpeed == 0 || maximum == 0)
        return;

    // A unit that was rounded down would fall behind the drive's own speeds, step by step.
    const std::uint16_t unit = SpeedUnit(maximum);
    const int step = IsDvd(mediaType) && maximum % unit == 0 ? unit : unit + 1;
    list = {.Valid = true, .Unit = unit, .Current = current, .Maximum = maximum};
    for (int speed = unit; speed <= maximum + unit / 2; speed += step) {
        if (const auto granted = TrySpeeds(readSpeed, SpeedField(speed)))
            AppendIfFaster(list, granted->Be16(capabilities::kCurrentWriteSpeed));
    }
    SetCDSpeed(readSpeed, current);
}

Result TCDRDevice::ApplySpeeds(TSpeedRequest& request)
{
    if (IsDvd(mediaType)) {
        // The end address and the read speed are those of the first descriptor.
        const auto reply = ReadWriteSpeedDescriptors();
        return ResultOf(reply && SetStreaming(0, reply->Be24(13), reply->Be24(17), request.WantedSpeed));
    }

    if (!SetCDSpeed(kFastestSpeed, SpeedField(request.WantedSpeed)))
        return Result::DeviceError;
    if (const auto page = Retry(kSenseAttempts, [&] { return SenseSpeeds(); }))
        request.CurrentSpeed = page->Be16(capabilities::kCurrentWriteSpeed);
    return Result::Done;
}

std::optional<ModePage> TCDRDevice::SensePage30()
{
    const auto page = SensePage(ModeForm::Ten, kUnderrunPage, kUnderrunListSize);
    return page && page->Bit(2, 0) ? page : std::nullopt;
}

bool TCDRDevice::HasPage30()
{
    return SensePage30().has_value();
}

std::uint16_t TCDRDevice::GetPage30Value()
{
    const auto page = SensePage30();
    return page ? page->Be16(4) : 0;
}

bool TCDRDevice::SetPage30Switch(bool on)
{
    auto page = SensePage30();
    if (!page)
        return false;
    // A drive that shows neither 0 nor 1 is left as it is.
    if (page->U8(3) != (on ? 0 : 1))
        return true;
    page->ClearHeader(page->HeaderSize() - 1).U8(3, on);
    return SelectPage(page->Resize(page->PageOffset() + kUnderrunPageSize));
}

} // namespace drive
