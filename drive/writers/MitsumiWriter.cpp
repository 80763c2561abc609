#include "drive/writers/MitsumiWriter.h"

#include "drive/cd/Subchannel.h"
#include "drive/writers/VendorWriter/VendorLayout.h"
#include "platform/system/Clock.h"

namespace drive {
namespace {

using enum TSectorMode;
using namespace std::chrono_literals;

constexpr Op kReserveTrack{0xE0};
constexpr Op kWriteTrackData{0xE1};
constexpr Op kFinalise{0xE2};
constexpr Op kReadDiscInfo{0xEB};

constexpr TocQuery kSessionCount{kReadDiscInfo, kTocHeaderSize, 0x40};
constexpr TocQuery kOneSession{kReadDiscInfo, 20, 0x40};
constexpr TocQuery kOneTrack{kReadDiscInfo, 12};

constexpr std::uint8_t kDiscPage = 0x21;
constexpr std::uint8_t kFormatPage = 0x22;
constexpr std::uint8_t kSpeedPage = 0x23;
constexpr std::uint8_t kSpeedPageListSize = 24;

constexpr std::uint32_t kTrackModes = kStandardModes & ~SectorModeMask(AudioPQ, AudioPW, AudioRawPW, Mode2Raw);

// This driver's own numbers: the disc type that is fixated as audio, and the one reported for a blank disc
constexpr std::uint8_t kDiscTypeForAudioToc = 10;
constexpr std::uint8_t kDiscTypeBlank = 2;

bool SetSpeed(TCDRomDevice& device, std::uint8_t speed)
{
    return device.SelectPage(ModePage(ModeForm::Six, kSpeedPage, 6).U8(2, speed - 1).U8(3, speed - 1));
}

constexpr ReadDefaults kReading{.speeds = kSingleAndDoubleSpeed, .setSpeed = SetSpeed};

WriteOffer OfferOf(const TDriverInfo& entry)
{
    return {.version = 0x0503,
            .name = "Mitsumi-Driver",
            .speeds = WriteSpeedsOf(entry),
            .sao = {.testWrite = true},
            .dao = {.testWrite = true},
            .load = LoadSupportOf(entry, false)};
}

ModePage DiscPage(std::uint8_t discType)
{
    return ModePage(ModeForm::Six, kDiscPage, 6).U8(2, 1).U8(5, SessionFormat(discType));
}

/// `format` is the data form ahead of a track, and the TOC type ahead of fixation.
ModePage FormatPage(std::uint8_t format)
{
    return ModePage(ModeForm::Six, kFormatPage, 14).U8(3, format);
}

std::uint8_t TocTypeOf(std::uint8_t discType)
{
    constexpr std::uint8_t kTocXA = 2;
    switch (discType) {
    case kDiscTypeForAudioToc:
        return kTocAudio;
    case kDiscTypeCdI:
        return kTocCdI;
    case kDiscTypeXA:
        return kTocXA;
    default:
        return kTocCdRom;
    }
}

std::optional<Reply> QueryWholeTrackInfo(TBlockDevice& device, int number)
{
    auto info = QueryTrackInfo(device, number);
    return info && info->U8(0) == kTrackInfoSize - 1 ? info : std::nullopt;
}

void SetNextWritable(TDiscLayout& layout, std::int32_t lba)
{
    layout.NextWritable = lba;
    layout.FreeBlocks = layout.Capacity - lba;
}

} // namespace

TMitsumiWriter::TMitsumiWriter(const DriveIdentity& identity, const TDriverInfo& entry)
    : TVendorWriter(identity, entry, kReading, OfferOf(entry))
{
    settings.InstallRoutines(ReadRoutine::ReadSectors10, ReadRoutine::ReadSectors10, ReadRoutine::ReadSectors10);
    beginRewinds = true;
}

Result TMitsumiWriter::Rezero()
{
    if (!Eject()) {
        sys::sleepFor(500ms);
        Eject();
    }
    return Result::Done;
}

void TMitsumiWriter::InstallMode(WriteMode mode)
{
    if (mode == WriteMode::TrackAtOnce) {
        Install<&TMitsumiWriter::ModeProc0, &TMitsumiWriter::ModeWriter0>();
        InstallBuilder<&TMitsumiWriter::CompactMode2Sectors>();
    }
}

Result TMitsumiWriter::SelectMode(WriteMode /*mode*/)
{
    if (!IsReady())
        return Result::NotReady;
    return ResultOf(SetSpeed(*this, WriteSpeedFactor(writeSpeed)));
}

// ---- Writing

Result TMitsumiWriter::BeginTrack(const TCueSheetTrack& track, std::intptr_t& /*firstLba*/)
{
    const auto listed = DataFormOf(track, kTrackModes);
    if (!listed)
        return Result::DeviceError;

    const auto form = static_cast<std::uint8_t>(listed == DataForm::RawData ? DataForm::Mode1 : *listed);
    const std::size_t blockLength = CompactedSizes(track.SectorMode).sent;
    return ResultOf(SelectPage(DiscPage(cueSheet.DiscType).WithBlockDescriptor(blockLength)) &&
                    SelectPage(FormatPage(testWrite << 4 | form).WithBlockDescriptor(blockLength)) &&
                    Execute(Cdb10(kReserveTrack).U8(5, form).Be24(6, track.TrackLength)));
}

Result TMitsumiWriter::ModeWriter0(const WriteRequest& request)
{
    const SectorBatch& sectors = request.sectors;
    const SectorSizes sizes = CompactedSizes(sectors.mode);
    return Submit(request, Cdb10(kWriteTrackData).Be16(3, sectors.Count(sizes.host)), sectors.Built(sizes));
}

Result TMitsumiWriter::Fixate(std::uint8_t discType, bool openNext)
{
    if (testWrite)
        return Result::Done;
    const std::uint8_t tocType = TocTypeOf(discType);
    return ResultOf(SelectPage(DiscPage(discType)) && SelectPage(FormatPage(tocType)) &&
                    Execute(Cdb10(kFinalise).U8(8, FixationByte(tocType, openNext))));
}

// ---- The disc layout

Result TMitsumiWriter::ReadVendorLayout(TDiscLayout& layout, std::uint32_t flags)
{
    ReadDiscState(layout);
    CountTracksAndSessions(layout);
    if (const auto leadOut = QueryToc(*this, kOneTrack, kLeadOutTrack)) {
        layout.Capacity = leadOut->Be32(8);
        layout.FreeBlocks = 0;
    }
    if (!ReadTracks(layout, flags))
        return Result::DeviceError;

    if (const auto toc = ReadFullTOC(kShortFullTocSize))
        TakeFullToc(layout, *toc);
    else
        ReadUnfinishedDisc(layout);

    const TTrackEntry& last = tracks.Track(layout.TrackCount);
    const std::int32_t end = layout.TrackCount != 0 ? last.Start + last.Length + kStandardGap : 0;
    if (layout.NextWritable < end)
        SetNextWritable(layout, end);

    if (DiscState(layout) == kDiscComplete) {
        layout.NextWritable = 0;
        layout.FreeBlocks = 0;
    } else if (DiscState(layout) == kDiscEmpty) {
        layout.DiscStatus = kDiscEmpty;
        layout.DiscType = kDiscTypeBlank;
        SetNextWritable(layout, 0);
    }
    DetectGaps(layout, flags);
    ReadDiscUpc(layout, flags);
    return Result::Done;
}

void TMitsumiWriter::ReadDiscState(TDiscLayout& layout)
{
    constexpr std::uint8_t kMediumKnown = 0x80;
    constexpr std::size_t kKindBlank = 4;
    constexpr std::array kDiscTypes{kDiscTypeAudio, kDiscTypeCdRom, kDiscTypeXA, kDiscTypeCdRom,
                                    kDiscTypeCdRom, kDiscTypeCdRom, kDiscTypeXA, kDiscTypeCdRom};

    const std::uint8_t mediumType = SenseMediumType(*this, kSpeedPage, kSpeedPageListSize).value_or(0);
    if ((mediumType & kMediumKnown) == 0)
        return;
    const std::size_t kind = mediumType % kDiscTypes.size();
    layout.DiscType = kDiscTypes[kind];
    if (kind != kKindBlank)
        layout.DiscStatus = (mediumType & kMediumWritable) != 0 ? kDiscAppendable : kDiscComplete;
}

void TMitsumiWriter::CountTracksAndSessions(TDiscLayout& layout)
{
    const auto first = QueryTrackInfo(*this, 1);
    layout.TrackCount = first ? BoundedCount(BCDToByte(first->U8(1))) : 1;
    if (first && layout.TrackCount == 0) {
        layout.Capacity = first->Be32(12);
        layout.FreeBlocks = layout.Capacity;
        return;
    }

    const auto sessions = QueryToc(*this, kSessionCount);
    if (!sessions)
        return;
    const std::uint8_t unfinished = sessions->U8(3);
    layout.SessionCount = BoundedCount(sessions->U8(2) + (unfinished != 0 ? 1 : 0));
    if (unfinished == 0)
        return;

    layout.DiscStatus |= kDiscSessionOpen;
    if (const auto session = QueryToc(*this, kOneSession, unfinished))
        layout.NextWritable = session->Be32(8);
}

bool TMitsumiWriter::ReadTracks(const TDiscLayout& layout, std::uint32_t flags)
{
    for (int number = 1; number <= layout.TrackCount; ++number) {
        NumberTrack(tracks.Track(number), number);
        const auto info = QueryWholeTrackInfo(*this, number);
        if (!info)
            return false;
        DescribeTrack(tracks.Track(number), *info);
        ReadTrackIsrc(number, flags);
    }
    return true;
}

// The tracks that it does not list are those of the open session.
void TMitsumiWriter::TakeFullToc(TDiscLayout& layout, const Reply& toc)
{
    int lastListed = 0;
    for (const ReplyView descriptor : DescriptorsUpToSession(toc, layout.SessionCount)) {
        const std::uint8_t point = descriptor.U8(3);
        if (point == kPointNextSession) {
            layout.Capacity = BcdFrames(descriptor, 8);
            layout.FreeBlocks = layout.Capacity - layout.NextWritable;
        } else if (IsTrackNumber(BCDToByte(point))) {
            lastListed = BCDToByte(point);
            tracks.Track(lastListed).Session = descriptor.U8(0);
            tracks.Track(lastListed).Control = descriptor.U8(1) & 0x0F;
        }
    }
    for (int number = lastListed + 1; number <= layout.TrackCount; ++number)
        tracks.Track(number).Session = layout.SessionCount;
}

/// For a disc that has no TOC yet.
void TMitsumiWriter::ReadUnfinishedDisc(TDiscLayout& layout)
{
    layout.SessionCount = 1;
    const auto last = QueryWholeTrackInfo(*this, layout.TrackCount);
    if (!last) {
        layout.NextWritable = 0;
        return;
    }

    const std::int32_t length = last->Be32(6);
    SetNextWritable(layout, last->Be32(2) + length + (length != 0 ? kStandardGap : 0));
    if (layout.NextWritable > 0)
        layout.DiscStatus = kDiscAppendable | kDiscSessionOpen;
}

} // namespace drive
