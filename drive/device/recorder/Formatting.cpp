// Blanking and formatting, as far as all recorders share them.

#include "drive/device/CDRDevice.h"
#include "platform/system/Clock.h"

namespace drive {
namespace {

using namespace std::chrono_literals;
using enum TMediaType;

bool IsLongOperation(const Sense& sense)
{
    if (sense.Is(SenseKey::NotReady, kAscNotReady))
        return sense.ascq == kOperationInProgress || sense.ascq == kLongWriteInProgress;
    return sense.Is(SenseKey::IllegalRequest, kAscIllegalModeForTrack) ||
           sense.Is(SenseKey::UnitAttention, kAscInsufficientTime);
}

/// A drive that cannot classify a CD-RW reports one of the other two kinds of CD.
bool IsBlankedAsCd(TMediaType type)
{
    return IsCd(type) && type != DdcdR;
}

bool IsFormattedAsDvd(TMediaType type)
{
    return type == DvdPlusRw || type == DvdRam;
}

} // namespace

bool TCDRDevice::IsSector16Blank()
{
    std::array<std::uint8_t, kUserDataSize> sector{};
    return ReadSectors(ReadRoutine::ReadSectors10, kVolumeDescriptorSector, 1, TSectorMode::Mode1, sector) ==
               Result::Done &&
           std::ranges::all_of(sector, [](std::uint8_t byte) { return byte == 0; });
}

bool TCDRDevice::Blank(std::uint8_t type, bool immediate)
{
    constexpr std::uint8_t kImmediate = 0x10;
    return Execute(Cdb12(Op::Blank).U8(1, type | (immediate ? kImmediate : 0)));
}

bool TCDRDevice::FormatUnit(const FormatDescriptor& descriptor)
{
    constexpr std::uint8_t kWithDescriptor = 0x11;
    constexpr std::uint8_t kOptionsValidAndImmediate = 0x82;
    ParameterList list(12);
    list.U8(1, kOptionsValidAndImmediate).Bit(1, 5, !descriptor.certify).Be16(2, 8);
    list.Be32(4, descriptor.blocks).U8(8, descriptor.type << 2).Be24(9, descriptor.parameter);
    return Send(Cdb6(Op::FormatUnit).U8(1, kWithDescriptor), list.Data());
}

bool TCDRDevice::FormatDvdPlusRw()
{
    return FormatUnit({kDvdPlusCapacity, kFormatDvdPlusRw, 0});
}

bool TCDRDevice::FormatDvdRam()
{
    constexpr std::uint8_t kUpToFirstOffer = 20;
    const auto capacities = Receive(Cdb10(Op::ReadFormatCapacities).U8(8, kUpToFirstOffer), kUpToFirstOffer);
    return capacities && FormatUnit({capacities->Be32(12), kFormatFull, kUserDataSize});
}

std::optional<std::uint16_t> TCDRDevice::PollFormat()
{
    constexpr std::uint8_t kSenseSize = 20;
    const auto sense = Receive(Cdb6(Op::RequestSense).U8(4, kSenseSize), kSenseSize);
    if (sense && (sense->Bit(15, 7) || IsLongOperation(Sense::Of(sense->Data()))))
        return sense->Be16(16);
    return std::nullopt;
}

Result TCDRDevice::FormatMedium(const TFormatRequest& request)
{
    if (IsBlankedAsCd(mediaType) || mediaType == DvdRw)
        return ResultOf(Blank(request.Kind));
    if (mediaType == DvdPlusRw)
        return ResultOf(FormatDvdPlusRw());
    if (mediaType != DvdRam)
        return Result::NotPossible;

    if (!FormatDvdRam())
        return Result::DeviceError;
    sys::sleepFor(30s);
    return Result::Done;
}

Result TCDRDevice::GetFormatProgress(TFormatProgress& progress)
{
    if (IsBlankedAsCd(mediaType)) {
        const bool answered = ReadDiscInformation().has_value();
        const bool working = answered && IsLongOperation(LastSense());
        progress.Busy = !answered || working;
        if (working)
            progress.Progress = 0;
        return Result::Done;
    }
    if (!IsFormattedAsDvd(mediaType))
        return Result::NotPossible;

    constexpr std::int32_t kComplete = 0x10000;
    const auto done = PollFormat();
    progress.Busy = done.has_value();
    progress.Progress = done ? *done : kComplete;
    return Result::Done;
}

Result TCDRDevice::GetFormatEstimate(TFormatEstimate& estimate) const
{
    const bool isDvd = IsFormattedAsDvd(mediaType);
    if (!isDvd && !IsBlankedAsCd(mediaType))
        return Result::NotPossible;
    estimate.ReportsProgress = isDvd;
    estimate.FullScale = isDvd ? kProgressFullScale : 0;
    estimate.Seconds = isDvd ? kDvdFormatSeconds : kCdBlankSeconds;
    return Result::Done;
}

} // namespace drive
