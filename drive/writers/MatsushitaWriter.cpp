#include "drive/writers/MatsushitaWriter.h"

#include "drive/writers/VendorWriter/VendorLayout.h"

namespace drive {
namespace {

using enum TSectorMode;

constexpr Op kRecoverTrack{0x5F};
constexpr Op kOpenTrack{0xE2};
constexpr Op kFinalise{0xE3};
constexpr Op kReadRecordingInfo{0xE9};

constexpr TocQuery kSessionRange{Op::ReadToc, kTocHeaderSize, 0x80};
constexpr TocQuery kTrackList{kReadRecordingInfo, 22, 0xC0};
constexpr TocQuery kOneTrack{kReadRecordingInfo, 20, 0xC0};
constexpr TocQuery kFreeSpace{kReadRecordingInfo, 12, 0x40};

constexpr std::uint8_t kSpeedPage = 0x20;
constexpr std::uint8_t kWriteControlPage = 0x23;
constexpr std::uint8_t kDiscPage = 0x24;
constexpr std::uint8_t kDiscPageListSize = 24;

/// The disc type of a session that has not been closed.
constexpr std::uint8_t kTypeUndecided = 0xFF;

constexpr SpeedCodes kSpeedCodes{1, 2, 4, 4};

constexpr ModeRow<std::uint8_t> kDataForms[] = {
    {SectorModeMask(Mode1Raw, Audio), 0},
    {SectorModeMask(Mode2Mixed), 1},
    {SectorModeMask(Mode1), 2},
    {SectorModeMask(Mode2Formless), 3},
    {SectorModeMask(Mode2Form1, Mode2Form1Subheader), 4},
};

bool SetSpeed(TCDRomDevice& device, std::uint8_t speed)
{
    return SetSpeedRoutine(SpeedMethod::Page20)(device, kSpeedCodes.Of(speed));
}

constexpr ReadDefaults kReading{.setSpeed = SetSpeed};

WriteOffer OfferOf(const TDriverInfo& entry)
{
    return {.version = 0x0503,
            .name = "Matsushita-Driver",
            .speeds = WriteSpeedsOf(entry),
            .recover = true,
            .closeTrack = true,
            .load = true};
}

// Byte 5 of the disc page
constexpr std::uint8_t kForTrack = 0x70;
constexpr std::uint8_t kForFixation = 0x40;

ModePage DiscPage(std::uint8_t discType, std::uint8_t purpose)
{
    return ModePage(ModeForm::Six, kDiscPage, 10).U8(2, SessionFormat(discType)).U8(5, purpose).Fill(8, 4, 0xFF);
}

TrackKind KindOf(std::uint8_t format)
{
    switch (format >> 4) {
    case 0:
        return TrackKind::Audio;
    case 2:
        return TrackKind::Mode1;
    default:
        return TrackKind::Mode2Mixed;
    }
}

std::uint8_t StatusOf(std::uint8_t state)
{
    constexpr std::array<std::uint8_t, 4> kStatuses{0, kTrackBlank, kTrackIncomplete, kTrackIncomplete};
    return state < kStatuses.size() ? kStatuses[state] : kTrackDamaged;
}

} // namespace

TMatsushitaWriter::TMatsushitaWriter(const DriveIdentity& identity, const TDriverInfo& entry)
    : TVendorWriter(identity, entry, kReading, OfferOf(entry))
{
    settings.InstallRoutines(ReadRoutine::ReadSectors10, ReadRoutine::ReadSectors10, ReadRoutine::ReadSectorsD4);
}

Result TMatsushitaWriter::Rezero()
{
    return ResultOf(Execute(Cdb6(Op::RezeroUnit).U8(5, 0x40)));
}

Result TMatsushitaWriter::RepairTrack(std::uint8_t track)
{
    return ResultOf(Execute(Cdb10(kRecoverTrack).U8(5, track)));
}

void TMatsushitaWriter::InstallMode(WriteMode mode)
{
    if (mode == WriteMode::TrackAtOnce) {
        Install<&TMatsushitaWriter::ModeProc0, &TMatsushitaWriter::ModeWriter0>();
        InstallBuilder<&TMatsushitaWriter::CompactMode2Sectors>();
    }
}

Result TMatsushitaWriter::SelectMode(WriteMode mode)
{
    if (!IsReady() || !SelectPage(ModePage(ModeForm::Six, kSpeedPage, 2).U8(2, WriteSpeedFactor(writeSpeed))))
        return Result::DeviceError;
    if (mode != WriteMode::TrackAtOnce && mode != WriteMode::DiscAtOnce)
        return Result::DeviceError;
    return ResultOf(SelectPage(
        ModePage(ModeForm::Six, kWriteControlPage, 2).U8(2, testWrite << 1).Bit(2, 0, mode == WriteMode::TrackAtOnce)));
}

// ---- Writing

// The tracks of a write are numbered from the disc as the write found it. A host may read the layout again between
// tracks, and that counts the tracks of this write as well.
Result TMatsushitaWriter::ModeProc0(WriteStep step, std::intptr_t& result)
{
    if (step == WriteStep::Begin)
        tracksBeforeWrite = tracksOnDisc;
    return TVendorWriter::ModeProc0(step, result);
}

Result TMatsushitaWriter::BeginTrack(const TCueSheetTrack& track, std::intptr_t& /*firstLba*/)
{
    const int number = tracksBeforeWrite + currentTrack + 1; // none is left behind track 99
    trackRefused = !IsTrackNumber(number);
    if (trackRefused)
        return Result::NotPossible;
    const auto form = LookUp(kDataForms, track.SectorMode);
    const std::size_t blockLength = CompactedSizes(track.SectorMode).sent;
    return ResultOf(form && SelectPage(DiscPage(cueSheet.DiscType, kForTrack).WithBlockDescriptor(blockLength)) &&
                    Execute(Cdb10(kOpenTrack).U8(2, *form).U8(3, track.Ctrl << 4).U8(4, number).U8(5, 1).U8(9, 0x40)));
}

Result TMatsushitaWriter::EndTrack()
{
    return trackRefused ? Result::NotPossible : TVendorWriter::EndTrack();
}

Result TMatsushitaWriter::ModeWriter0(const WriteRequest& request)
{
    if (trackRefused)
        return Result::NotPossible;
    return SubmitWrite10(request, 0, CompactedSizes(request.sectors.mode));
}

Result TMatsushitaWriter::Fixate(std::uint8_t discType, bool openNext)
{
    return ResultOf(SelectPage(DiscPage(discType, kForFixation)) && Execute(Cdb10(kFinalise).U8(8, openNext)));
}

// ---- The disc layout

Result TMatsushitaWriter::ReadVendorLayout(TDiscLayout& layout, std::uint32_t flags)
{
    ReadDiscState(layout);
    tracksOnDisc = layout.TrackCount;
    ReadSpace(layout);
    if (!ReadTracks(layout))
        return Result::DeviceError;
    ReadSessionsFromFullToc();
    RecogniseAudioDisc(layout);

    if (DiscState(layout) == kDiscEmpty) {
        layout.DiscStatus = kDiscEmpty;
        return Result::Done;
    }
    DetectGaps(layout, flags);
    ReadAllIsrcs(layout, flags);
    ReadDiscUpc(layout, flags);
    return Result::Done;
}

void TMatsushitaWriter::ReadDiscState(TDiscLayout& layout)
{
    if (const auto page = SensePage(ModeForm::Six, kDiscPage, kDiscPageListSize)) {
        if (const std::uint8_t type = page->ListByte(kSensedPageOffset + 2); type == kTypeUndecided)
            layout.DiscStatus = kDiscAppendable | kDiscSessionOpen;
        else
            layout.DiscType = type;
    }

    if (const auto sessions = QueryToc(*this, kSessionRange))
        layout.SessionCount = BoundedCount(sessions->U8(3) - sessions->U8(2) + 1);

    if (const auto list = QueryToc(*this, kTrackList)) {
        if (list->U8(2) == kTypeUndecided)
            layout.DiscStatus = kDiscSessionOpen;
        layout.TrackCount = BoundedCount(list->U8(3));
        if (list->Be16(0) > 2)
            layout.DiscStatus |= kDiscAppendable;
    }
}

// Only a disc that has room left answers the question. The next track's pre-gap is taken off that room.
void TMatsushitaWriter::ReadSpace(TDiscLayout& layout)
{
    if (const auto space = QueryToc(*this, kFreeSpace)) {
        const std::int32_t free = space->Be32(8) - kStandardGap;
        layout.NextWritable = space->Be32(4) + kStandardGap;
        layout.Capacity = layout.NextWritable + free;
        layout.FreeBlocks = layout.Capacity < free ? layout.Capacity : free;
        return;
    }

    layout.DiscStatus = kDiscComplete;
    if (const auto capacity = ReadCapacity())
        layout.Capacity = ScaledCapacity(*capacity);
}

// The drive tells only where a track starts, so each reaches to the next.
bool TMatsushitaWriter::ReadTracks(const TDiscLayout& layout)
{
    for (std::uint8_t number = 1; number <= layout.TrackCount; ++number) {
        const auto info = QueryToc(*this, kOneTrack, number);
        if (!info)
            return false;

        TTrackEntry& track = tracks.Track(number);
        NumberTrack(track, info->U8(4));
        track.Session = layout.SessionCount;
        track.Control = info->U8(5) >> 4;
        track.Kind = KindOf(info->U8(6));
        track.Status = StatusOf(info->U8(7));
        track.Start = info->Be32(8);
        if (number > 1)
            tracks.Track(number - 1).Length = track.Start - tracks.Track(number - 1).Start;
        if (number == layout.TrackCount)
            track.Length = (layout.NextWritable > 0 ? layout.NextWritable : layout.Capacity) - track.Start;
    }
    return true;
}

void TMatsushitaWriter::ReadSessionsFromFullToc()
{
    const auto toc = ReadFullTOC(kShortFullTocSize);
    if (!toc)
        return;
    for (const ReplyView descriptor : DescriptorsUpToSession(*toc, toc->U8(3))) {
        if (const int number = BCDToByte(descriptor.U8(3)); IsTrackNumber(number))
            tracks.Track(number).Session = descriptor.U8(0);
    }
}

} // namespace drive
