// Making rewritable media blank again: by `Erase`, which returns when the drive is done, and by the format request,
// which returns at once wherever the drive can work on by itself.

#include "drive/writers/MMCWriter/MMCWriter.h"
#include "platform/system/Clock.h"

namespace drive {
namespace {

using namespace std::chrono_literals;
using enum TMediaType;

// Two more kinds of format, for DVDs
constexpr std::uint8_t kEraseQuickWithoutZeros = 10;
constexpr std::uint8_t kEraseFullDvdRw = 11;

// The second place where a file system is looked for, and the sectors that take in both
constexpr std::int32_t kAnchorSector = 256;
constexpr std::int32_t kZeroedSectors = 512;

bool IsQuick(const TFormatRequest& request)
{
    return request.Kind == kEraseQuick || request.Kind == kEraseQuickWithoutZeros;
}

bool MustReturnAtOnce(const TFormatRequest& request)
{
    return (request.Completion & (kCompletionGiven | kRunToCompletion)) == kCompletionGiven;
}

bool MustComplete(const TFormatRequest& request)
{
    return (request.Completion & kCompletionGiven) != 0 && (request.Completion & kRunToCompletion) != 0;
}

/// Whether a sector begins with the tag of an anchor volume descriptor pointer (ECMA-167) that belongs at sector 256.
bool IsAnchor(ConstByteSpan sector)
{
    constexpr std::array<std::uint8_t, 2> kIdentifier = {0x02, 0x00};
    constexpr std::array<std::uint8_t, 4> kLocation = {0x00, 0x01, 0x00, 0x00};
    return std::ranges::equal(sector.first<2>(), kIdentifier) && std::ranges::equal(sector.subspan<12, 4>(), kLocation);
}

} // namespace

Result TMMCWriter::Erase(std::uint8_t kind)
{
    switch (mediaType) {
    case CdRw:
    case DdcdRw:
    case DvdRw:
        if (!Blank(kind))
            return Result::DeviceError;
        WaitWhileBusy(kPollInterval);
        return Result::Done;
    case DvdPlusRw:
        return EraseDvdPlusRw(kind);
    case DvdRam:
        if (!FormatDvdRam())
            return Result::DeviceError;
        while (PollFormat())
            sys::sleepFor(kPollInterval);
        return Result::Done;
    default:
        return Result::NotPossible;
    }
}

Result TMMCWriter::EraseDvdPlusRw(std::uint8_t kind)
{
    if (kind != kEraseFull)
        return kind == kEraseQuick ? QuickEraseDvdPlusRw() : Result::Done;
    if (!FormatDvdPlusRw())
        return Result::DeviceError;

    sys::sleepFor(30s);
    std::optional<DiscInformation> disc;
    do {
        WaitWhileBusy(kPollInterval);
        disc = QueryDisc(*this);
    } while (disc && disc->backgroundFormat == BackgroundFormat::Running);
    return Result::Done;
}

// A DVD+RW cannot be blanked, but it passes for blank without the two sectors by which a file system is found.
Result TMMCWriter::QuickEraseDvdPlusRw()
{
    std::vector<std::uint8_t> packet(kDvdPacketSize * kUserDataSize);
    const auto read = [&](std::int32_t lba) {
        return ReadSectors(ReadRoutine::ReadSectors10, lba, kDvdPacketSize, TSectorMode::Mode1, packet) == Result::Done;
    };
    const auto rewriteWithoutFirstSector = [&](std::int32_t lba) {
        std::fill_n(packet.begin(), kUserDataSize, 0);
        const bool written = Retry(2, [&] { return WriteSectorsAt({lba, kUserDataSize, kDvdPacketSize, packet}); });
        return FlushAndWait() && written;
    };

    BeginDvdPlusRwWrite(false); // an erase is never a test, whatever the last write was
    if (!read(kVolumeDescriptorSector) || !rewriteWithoutFirstSector(kVolumeDescriptorSector))
        return Result::DeviceError;
    return ResultOf(!read(kAnchorSector) || !IsAnchor(packet) || rewriteWithoutFirstSector(kAnchorSector));
}

Result TMMCWriter::WriteZeros()
{
    const std::vector<std::uint8_t> zeros(kDvdPacketSize * kUserDataSize);
    bool written = true;
    for (std::int32_t lba = 0; written && lba < kZeroedSectors; lba += kDvdPacketSize)
        written = WriteSectorsAt({lba, kUserDataSize, kDvdPacketSize, zeros});
    return ResultOf(FlushAndWait() && written);
}

Result TMMCWriter::FormatRequest(const TFormatRequest& request)
{
    switch (mediaType) {
    case CdRw:
    case DdcdRw:
        return BlankCdRwRequest(request);
    case DvdPlusRw:
        return FormatDvdPlusRwRequest(request);
    case DvdRam:
        return FormatDvdRamRequest(request);
    case DvdRw:
        return FormatDvdRwRequest(request);
    default:
        return Result::NotPossible;
    }
}

Result TMMCWriter::BlankCdRwRequest(const TFormatRequest& request)
{
    return ResultOf(Blank(request.Kind, !MustComplete(request)));
}

Result TMMCWriter::FormatDvdPlusRwRequest(const TFormatRequest& request)
{
    const auto disc = QueryDisc(*this);
    if (!disc || disc->backgroundFormat == BackgroundFormat::Running)
        return Result::DeviceError;
    if (disc->backgroundFormat == BackgroundFormat::Never || request.Kind == kEraseFull)
        return ResultOf(FormatDvdPlusRw());
    return IsQuick(request) && !MustReturnAtOnce(request) ? QuickEraseDvdPlusRw() : Result::DeviceError;
}

Result TMMCWriter::FormatDvdRamRequest(const TFormatRequest& request)
{
    if (MustReturnAtOnce(request))
        return Result::DeviceError;
    if (request.Kind == kEraseFull)
        return ResultOf(FormatDvdRam());
    return request.Kind == kEraseQuick ? WriteZeros() : Result::Done;
}

Result TMMCWriter::FormatDvdRwRequest(const TFormatRequest& request)
{
    if (request.Kind == kEraseFull || request.Kind == kEraseFullDvdRw)
        return ResultOf(Blank(kEraseFull, !MustComplete(request)));
    if (!IsQuick(request))
        return Result::Done;
    return MustReturnAtOnce(request) ? Result::DeviceError : QuickFormatDvdRw(request.Kind == kEraseQuick);
}

Result TMMCWriter::QuickFormatDvdRw(bool withZeros)
{
    const auto format = [&](std::uint8_t type) {
        constexpr std::int32_t kBlocks = 4096;
        // A test chosen before can be none on the disc that this leaves, which is written in place.
        if (testWrite)
            RefuseMode();
        if (!FormatUnit({.blocks = kBlocks, .type = type, .parameter = kDvdPacketSize, .certify = false}))
            return Result::DeviceError;
        WaitWhileBusy(kPollInterval);
        return Result::Done;
    };

    TDiscLayout layout{};
    if (ReadDiscLayout(layout, 0) != Result::Done)
        return Result::DeviceError;

    const auto state = static_cast<DvdRwState>(layout.FormatState);
    if (state < DvdRwState::OverwriteOpen) {
        if (Blank(kEraseQuick))
            WaitWhileBusy(kPollInterval);
        return format(kFormatQuick);
    }

    const Result grown = state == DvdRwState::OverwriteGrowable ? format(kFormatQuickGrow) : Result::Done;
    if (grown != Result::Done || !withZeros)
        return grown;
    if (!SelectDvdRwParameters(false)) // an erase is never a test
        return Result::DeviceError;
    BeginDvdRwWrite(false);
    return WriteZeros();
}

} // namespace drive
