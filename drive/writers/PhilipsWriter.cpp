#include "drive/writers/PhilipsWriter.h"

#include "drive/cd/ByteOrder.h"
#include "platform/system/Clock.h"

namespace drive {
namespace {

using enum TSectorMode;
using namespace std::chrono_literals;

constexpr Op kRecover{0xEC};
constexpr std::uint8_t kLongTrackInfoSize = 20;

constexpr SpeedCodes kSpeedCodes{1, 2, 4, 0};
constexpr std::uint32_t kTrackModes = kStandardModes & ~SectorModeMask(AudioPQ, AudioPW, AudioRawPW);

bool SetSpeed(TCDRomDevice& device, std::uint8_t speed)
{
    return SetSpeedRoutine(SpeedMethod::Page23)(device, kSpeedCodes.Of(speed));
}

constexpr ReadDefaults kReading{.sectorModes = kCommonReadModes | SectorModeMask(Mode2Raw),
                                .speeds = 0b111,
                                .audioLsf = false,
                                .setSpeed = SetSpeed};

constexpr TrackInfoDialect kDialect{.audioDiscModes = SectorModeMask(Mode1Raw, Audio, AudioPQ, AudioPW, AudioRawPW),
                                    .tocXA = 3,
                                    .sessionControl = 0x40,
                                    .tocIsEssential = true,
                                    .trackInfoSize = kLongTrackInfoSize,
                                    .trackInfoLength = kLongTrackInfoSize - 1};

WriteOffer OfferOf(const TDriverInfo& entry)
{
    constexpr ModeOffer kRaw{.supported = true,
                             .testWrite = true,
                             .sectorModes = SectorModeMask(Mode1, Mode2Form1, Mode2Form1Subheader, Mode2Mixed, Audio) |
                                            kRawDataModes};
    return {.version = 0x0520,
            .name = "Philips-Driver",
            .speeds = WriteSpeedsOf(entry),
            .taoModes = kCommonWriteModes | SectorModeMask(Mode2Form1Subheader),
            .sao = kRaw,
            .dao = kRaw,
            .recover = true,
            .closeTrack = true,
            .audioLsf = false,
            .load = true};
}

std::optional<std::int32_t> QueryFreeBlocks(TBlockDevice& device, int nextTrack)
{
    const auto info = QueryTrackInfo(device, nextTrack, kLongTrackInfoSize);
    return info && info->U8(0) == kDialect.trackInfoLength ? std::optional(info->Be32(12)) : std::nullopt;
}

void TakeDiscInformation(TDiscLayout& layout, const Reply& disc)
{
    constexpr int kSessionEmpty = 0;
    constexpr int kSessionIncomplete = 1;
    const int lastSession = disc.U8(2) >> 2 & 0x03;
    const int numbered = disc.U8(6) - disc.U8(3) + 1;
    const std::int32_t capacity = MSFToLBA(disc.Time(21));

    switch (disc.U8(2) & 0x03) {
    case kDiscEmpty:
        layout.Capacity = capacity;
        layout.FreeBlocks = capacity;
        layout.LastLeadIn = disc.Be32(16);
        break;
    case kDiscAppendable:
        layout.TrackCount = BoundedCount(lastSession == kSessionEmpty ? numbered - 1 : numbered);
        layout.SessionCount = BoundedCount(disc.U8(4));
        layout.DiscStatus = lastSession == kSessionIncomplete ? kDiscAppendable | kDiscSessionOpen : kDiscAppendable;
        layout.Capacity = capacity;
        break;
    case kDiscComplete:
        layout.TrackCount = BoundedCount(numbered);
        layout.SessionCount = BoundedCount(disc.U8(4));
        layout.DiscStatus = kDiscComplete;
        break;
    }
}

} // namespace

TPhilipsWriter::TPhilipsWriter(const DriveIdentity& identity, const TDriverInfo& entry)
    : TRawDiscWriter(identity, entry, kReading, OfferOf(entry), kDialect),
      hasDiscInformation(entry.ReadInteger("CDInfoType", 0) == 1)
{
    settings.InstallRoutines(ReadRoutine::ReadSectors10, ReadRoutine::ReadSectors10, ReadRoutine::ReadSectors10);
}

Result TPhilipsWriter::Rezero()
{
    if (!Eject())
        return Result::DeviceError;
    sys::sleepFor(500ms);
    Retry(2, [this] { return Load(); });
    return Result::Done;
}

Result TPhilipsWriter::RepairTrack(std::uint8_t /*track*/)
{
    return ResultOf(Execute(Cdb10(kRecover)));
}

void TPhilipsWriter::InstallMode(WriteMode mode)
{
    if (mode == WriteMode::TrackAtOnce) {
        Install<&TPhilipsWriter::ModeProc0, &TPhilipsWriter::ModeWriter0>();
        InstallBuilder<&TPhilipsWriter::ScrambleRawSectors>();
    } else if (mode == WriteMode::SessionAtOnce || mode == WriteMode::DiscAtOnce) {
        sessionAtOnce = mode == WriteMode::SessionAtOnce;
        Install<&TPhilipsWriter::ModeProc2, &TPhilipsWriter::ModeWriter2>();
        InstallBuilder<&TPhilipsWriter::BuildRawSectors>();
    }
}

Result TPhilipsWriter::SelectMode(WriteMode /*mode*/)
{
    writePageSent = false;
    return ResultOf(SelectWritePage(IsReady() ? SenseWritePage() : std::nullopt));
}

std::optional<ModePage> TPhilipsWriter::SenseWritePage()
{
    return SensePage(ModeForm::Six, kSpeedSelectionPage, kSpeedSelectionSize);
}

/// A write can do without the page, but a test write cannot: the drive would burn the disc.
bool TPhilipsWriter::SelectWritePage(std::optional<ModePage> sensed)
{
    if (!sensed)
        return writePageSent || !testWrite;

    sensed->ClearHeader(1)
        .List()
        .Be16(kSensedBlockLengthOffset, kRawSectorSize)
        .U8(kSensedPageOffset + 2, WriteSpeedFactor(writeSpeed))
        .U8(kSensedPageOffset + 3, testWrite);
    writePageSent = SelectPage(*sensed);
    return writePageSent;
}

// ---- Track at once

Result TPhilipsWriter::BeginTrack(const TCueSheetTrack& track, std::intptr_t& /*firstLba*/)
{
    const auto form = DataFormOf(track, kTrackModes);
    return ResultOf(SelectBlockLength(PlainSizes(track.SectorMode, kTrackModes).sent) &&
                    OpenTrack(form.value_or(DataForm::Mode1), false) && form);
}

Result TPhilipsWriter::ScrambleRawSectors(const SectorBatch& sectors)
{
    if (IsAmong(sectors.mode, kRawDataModes))
        BuildScrambledRawSectors(sectors);
    return Result::Done;
}

Result TPhilipsWriter::ModeWriter0(const WriteRequest& request)
{
    return SubmitWrite10(request, 0, PlainSizes(request.sectors.mode));
}

// ---- Session and disc at once

bool TPhilipsWriter::SelectRawBlocks()
{
    const bool ready = IsReady();
    const auto sensed = SenseWritePage();
    return SelectWritePage(ready ? sensed : std::nullopt);
}

bool TPhilipsWriter::SendTrackTable(const ParameterList& table, std::uint8_t discKind)
{
    return SendRawTrackTable(*this, table, FixationByte(discKind, sessionAtOnce));
}

// The lead-in is made like the first track's pre-gap.
GapSectors TPhilipsWriter::LeadIn(std::int32_t count) const
{
    const TCueSheetTrack& first = FirstTrack(cueSheet);
    GapSectors leadIn = InDriveForm(PreGapOf(first, first.SectorMode), WriteStep::PreGap);
    leadIn.firstLba = kLeadInEndFrame - kMsfOffset - count;
    leadIn.count = count;
    return leadIn;
}

GapSectors TPhilipsWriter::InDriveForm(GapSectors gap, WriteStep step) const
{
    gap.keepByteOrder = false;
    return TRawDiscWriter::InDriveForm(gap, step);
}

// Audio comes from the host in the drive's byte order already.
Result TPhilipsWriter::BuildRawSectors(const SectorBatch& sectors)
{
    SwapWordBuffer(BuildScrambledRawSectors(sectors));
    return Result::Done;
}

Result TPhilipsWriter::ModeWriter2(const WriteRequest& request)
{
    return SubmitWrite10(request, 0, ScrambledRawSizes(request.sectors.mode));
}

// ---- The disc layout

Result TPhilipsWriter::ReadVendorLayout(TDiscLayout& layout, std::uint32_t flags)
{
    const Result result =
        hasDiscInformation ? ReadLayoutFromDiscInformation(layout, flags) : ReadLayoutFromToc(layout, flags);
    if (result == Result::Done)
        ReadDiscUpc(layout, flags);
    return result;
}

Result TPhilipsWriter::ReadLayoutFromToc(TDiscLayout& layout, std::uint32_t flags)
{
    if (!ReadSessionsAndTracks(layout, flags))
        return Result::DeviceError;
    const auto mediumType = SenseMediumType(*this, kSpeedSelectionPage, kSpeedSelectionSize);
    if (!mediumType)
        return Result::DeviceError;

    // Whether a writable disc is blank has been told by its free space.
    layout.DiscType = DiscTypeOf(*mediumType);
    if ((*mediumType & kMediumWritable) == 0)
        layout.DiscStatus = kDiscComplete;
    if (layout.DiscStatus == kDiscEmpty)
        layout.DiscType = kDiscTypeCdRom;
    ReadNextWritable(layout);
    DetectGaps(layout, flags);
    return Result::Done;
}

Result TPhilipsWriter::ReadLayoutFromDiscInformation(TDiscLayout& layout, std::uint32_t flags)
{
    constexpr std::uint8_t kReplySize = 32;
    const auto disc = ReadDiscInformation(kReplySize);
    if (!disc)
        return Result::DeviceError;
    TakeDiscInformation(layout, *disc);
    if (DiscState(layout) == kDiscEmpty)
        return Result::Done;

    ReadSessionsFromFullToc(layout);
    ReadDiscCapacity(layout);
    layout.FreeBlocks = QueryFreeBlocks(*this, layout.TrackCount + 1).value_or(0);
    for (int number = 1; number <= layout.TrackCount; ++number) {
        if (!ReadTrack(number, flags))
            return Result::DeviceError;
        tracks.Track(number).Isrc.back() = '\0'; // only eleven characters are taken from these models
    }

    if (const auto mediumType = SenseMediumType(*this, kSpeedSelectionPage, kSpeedSelectionSize))
        layout.DiscType = DiscTypeOf(*mediumType);
    ReadNextWritable(layout);
    QueryUpc(layout);
    DetectPreGapsThenPostGaps(layout, flags);
    return Result::Done;
}

// These models give track and session numbers in binary, and session 0 for the one that is still open.
void TPhilipsWriter::ReadSessionsFromFullToc(const TDiscLayout& layout)
{
    const auto toc = ReadFullTOC(kLongFullTocSize);
    if (!toc)
        return;
    for (const ReplyView descriptor : DescriptorsUpToSession(*toc, layout.SessionCount)) {
        if (const int point = descriptor.U8(3); IsTrackNumber(point))
            tracks.Track(point).Session = descriptor.U8(0) != 0 ? descriptor.U8(0) : layout.SessionCount;
    }
}

void TPhilipsWriter::ReadFreeBlocks(TDiscLayout& layout, int nextTrack)
{
    layout.FreeBlocks = QueryFreeBlocks(*this, nextTrack).value_or(0);
    if (layout.Capacity > layout.FreeBlocks)
        layout.DiscStatus |= kDiscAppendable;
}

int TPhilipsWriter::ReadSessionEnd(TDiscLayout& layout, int session)
{
    const auto next = QuerySession(session + 1);
    return next && next->U8(6) != 0 ? next->U8(6) : layout.TrackCount;
}

std::uint8_t TPhilipsWriter::DiscTypeOf(std::uint8_t mediumType)
{
    return (mediumType & kMediumKindMask) == kMediumAudio ? kDiscTypeAudio : TRawDiscWriter::DiscTypeOf(mediumType);
}

} // namespace drive
