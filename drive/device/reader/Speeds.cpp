#include "drive/device/CDRomDevice.h"
#include "drive/scsi/CapabilitiesPage.h"

namespace drive {
namespace {

constexpr int kSpeedAttempts = 3;

constexpr std::size_t kPerformanceSize = 512;
constexpr std::size_t kPerformanceHeaderSize = 8;
constexpr std::size_t kPerformanceDescriptorSize = 16;

// A reply beyond these is not believed.
constexpr int kMaxWriteSpeedDescriptors = 11;
constexpr std::int32_t kWriteSpeedLimit = 0x5800;

// Makers do not agree on single speed for a DVD.
constexpr int kLowestDvdUnit = 1350;
constexpr int kHighestDvdUnit = 1385;
constexpr int kUsualDvdUnit = 1367;

int WriteSpeedCount(const Reply& performance)
{
    return (performance.Be16(2) - 4) / static_cast<int>(kPerformanceDescriptorSize);
}

} // namespace

std::uint32_t SpeedMask(const TSpeedList& list, int base)
{
    std::uint32_t mask = 0;
    for (std::size_t i = 0; list.Valid && i < std::min<std::size_t>(list.Count, kMaxSpeeds); ++i) {
        const int bit = list.Speeds[i] / kCdSpeedUnit - base - 1;
        if (bit >= 0 && bit < kFactorsPerMask)
            mask |= 1U << bit;
    }
    return mask;
}

void AppendIfFaster(TSpeedList& list, std::uint16_t speed)
{
    if (list.Count < kMaxSpeeds && (list.Count == 0 || speed > list.Speeds[list.Count - 1]))
        list.Speeds[list.Count++] = speed;
}

std::int32_t TCDRomDevice::GetMaxReadSpeed()
{
    if (const auto page = SenseSpeeds())
        return page->Be16(capabilities::kMaxReadSpeed) / kCdSpeedUnit;

    // The drives that take their speed in this page reach quadruple speed.
    return SetSpeedRoutine(SpeedMethod::Page31Half)(*this, 1) ? 4 : 0;
}

bool TCDRomDevice::SetCDSpeed(std::uint16_t readSpeed, std::uint16_t writeSpeed)
{
    return Execute(Cdb12(Op::SetCdSpeed).Be16(2, readSpeed).Be16(4, writeSpeed));
}

bool TCDRomDevice::SetStreaming(std::int32_t startLba, std::int32_t endLba, std::uint32_t readSize,
                                std::uint32_t writeSize)
{
    constexpr std::uint8_t kSize = 28;
    constexpr std::uint32_t kOneSecond = 1000;
    ParameterList descriptor(kSize);
    descriptor.Be32(4, startLba).Be32(8, endLba);
    descriptor.Be32(12, readSize).Be32(16, kOneSecond).Be32(20, writeSize).Be32(24, kOneSecond);
    return Send(Cdb12(Op::SetStreaming).U8(10, kSize), descriptor.Data());
}

std::optional<ModePage> TCDRomDevice::SenseSpeeds()
{
    return SensePage(ModeForm::Ten, kCapabilitiesPage, capabilities::kSpeedsListSize);
}

std::optional<ModePage> TCDRomDevice::TrySpeeds(std::uint16_t readSpeed, std::uint16_t writeSpeed)
{
    Retry(kSpeedAttempts, [&] { return SetCDSpeed(readSpeed, writeSpeed); });
    return Retry(kSpeedAttempts, [&] { return SenseSpeeds(); });
}

void TCDRomDevice::ReadSpeedList(TSpeedList& list)
{
    list = {.Unit = kCdSpeedUnit};

    if (IsDvd(mediaType)) {
        if (const auto performance = Receive(Cdb12(Op::GetPerformance).U8(9, 1), kPerformanceSize)) {
            const std::uint16_t atEnd = performance->Be16(22);
            list = {.Valid = true, .Unit = SpeedUnit(atEnd), .Current = atEnd, .Maximum = atEnd};
            AppendIfFaster(list, atEnd);
        }
        return;
    }

    const auto before = SenseSpeeds();
    if (!before || before->Be16(capabilities::kMaxReadSpeed) == 0)
        return;
    list.Valid = true;
    list.Maximum = before->Be16(capabilities::kMaxReadSpeed);
    list.Current = before->Be16(capabilities::kCurrentReadSpeed);

    // A drive does not list its CD speeds. It is asked for every factor in turn, and shows which it rounds to.
    const int limit = std::min(list.Maximum + kCdSpeedUnit / 2, UINT16_MAX);
    for (int speed = kCdSpeedUnit; speed <= limit; speed += kCdSpeedUnit + 1) {
        if (const auto page = TrySpeeds(speed, kFastestSpeed))
            AppendIfFaster(list, page->Be16(capabilities::kCurrentReadSpeed));
    }
    SetCDSpeed(list.Current, before->Be16(capabilities::kCurrentWriteSpeed));
}

std::optional<Reply> TCDRomDevice::ReadWriteSpeedDescriptors()
{
    constexpr std::uint8_t kDescriptorsWanted = 32;
    constexpr std::uint8_t kWriteSpeedType = 3;
    auto reply = Receive(Cdb12(Op::GetPerformance).U8(9, kDescriptorsWanted).U8(10, kWriteSpeedType), kPerformanceSize);
    return reply && WriteSpeedCount(*reply) <= kMaxWriteSpeedDescriptors ? reply : std::nullopt;
}

void TCDRomDevice::GetPerformanceWriteSpeeds(TSpeedList& list)
{
    std::vector<std::int32_t> speeds;
    if (const auto reply = ReadWriteSpeedDescriptors()) {
        for (int i = 0; i < WriteSpeedCount(*reply); ++i)
            speeds.push_back(reply->Be24(kPerformanceHeaderSize + i * kPerformanceDescriptorSize + 13));
    }
    std::erase_if(speeds, [](std::int32_t speed) { return speed == 0 || speed >= kWriteSpeedLimit; });
    std::ranges::sort(speeds);

    const auto fastest = static_cast<std::uint16_t>(speeds.empty() ? 0 : speeds.back());
    list = {.Valid = !speeds.empty(), .Unit = SpeedUnit(fastest), .Current = fastest, .Maximum = fastest};
    for (const std::int32_t speed : speeds)
        AppendIfFaster(list, speed);
}

std::uint16_t TCDRomDevice::SpeedUnit(std::uint16_t speed) const
{
    if (!IsDvd(mediaType))
        return kCdSpeedUnit;
    for (int unit = kHighestDvdUnit; unit >= kLowestDvdUnit; --unit) {
        if (speed % unit == 0)
            return unit;
    }
    return kUsualDvdUnit;
}

} // namespace drive
