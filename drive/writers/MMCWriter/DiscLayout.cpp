// The layout of the medium, and of recordable CDs in particular. A closed CD is the reader's business.

#include "drive/device/ReadProbe.h"
#include "drive/writers/MMCWriter/DvdLayout.h"
#include "drive/writers/MMCWriter/MMCWriter.h"

namespace drive {
namespace {

constexpr std::int32_t kLeadInNotRead = -1;

// Some 90-minute CDs name a last lead-out that has lost its top bits.
constexpr Msf kUnderstatedLeadOut{11, 1, 48};
constexpr Msf kTrueLeadOut{91, 1, 48};

std::int32_t CapacityOf(const DiscInformation& disc)
{
    constexpr std::int32_t kFramesPerHour = 60 * kFramesPerMinute;
    return disc.lastLeadOutHours * kFramesPerHour + MSFToLBA(disc.lastLeadOut);
}

bool IsInvisible(const TrackInformation& track)
{
    return track.blank && !track.reserved && !track.packet && !track.fixedPacket;
}

TrackKind KindOf(const TrackInformation& track)
{
    if (track.dataMode == 1)
        return TrackKind::Mode1;
    return track.dataMode == 2 ? TrackKind::Mode2Mixed : TrackKind::Audio;
}

TTrackEntry CdEntry(int number, const TrackInformation& track)
{
    TTrackEntry entry{.Number = static_cast<std::uint8_t>(number),
                      .Session = static_cast<std::uint8_t>(std::max(track.session, 1)),
                      .Control = track.control,
                      .Start = track.start};
    if (track.blank) {
        entry.Status = kTrackBlank;
        entry.PreGap = kStandardGap;
        return entry;
    }
    entry.Kind = KindOf(track);
    entry.Status = track.damaged ? kTrackDamaged : (track.packet ? kTrackPacket : 0);
    entry.PreGap = entry.PostGap = kGapUnknown;
    return entry;
}

} // namespace

Result TMMCWriter::ReadDiscLayout(TDiscLayout& layout, std::uint32_t flags)
{
    leadOutPatched = false;
    // A busy drive is not ready, and the requests that follow its blank or format go by the medium found before.
    if (!SettleAndTestReady())
        return Result::NotReady;

    tracks.Clear();
    DetectMediaType();
    layout = {.SessionCount = 1, .MediaType = mediaType, .LastLeadIn = kLeadInNotRead};
    if (const Result result = ReadMediumLayout(layout, flags); result != Result::Done)
        return result;

    if (layout.TrackCount > 0 && !mediumFlag) {
        for (int index = 0; index < layout.TrackCount; ++index) {
            if (IsCd(mediaType))
                ProbeReadCapabilities(*this, tracks[index], NaturalSectorMode(tracks[index].Kind));
            DetermineGaps(layout.TrackCount - 1, index, flags);
        }
        mediumFlag = true;
    }
    if (settings.upcSupport && (flags & kLayoutUpc) != 0)
        layout.UpcValid = ReadUPC(layout.Upc);
    return Result::Done;
}

// The first two answers take up pending conditions. Unlike a reader, a recorder is asked all six times.
bool TMMCWriter::SettleAndTestReady()
{
    constexpr int kIgnored = 2;
    constexpr int kTests = 6;
    bool ready = false;
    for (int test = 0; test < kTests; ++test)
        ready = (TestUnitReady() && test >= kIgnored) || ready;
    return ready;
}

Result TMMCWriter::ReadMediumLayout(TDiscLayout& layout, std::uint32_t flags)
{
    if (mediaType == TMediaType::CdRom)
        return TCDRomDevice::ReadDiscLayout(layout, flags);
    if (IsCd(mediaType))
        return ReadCdLayout(layout, flags);
    return IsDvd(mediaType) ? ReadDvdLayout(*this, layout, tracks) : Result::NotReady;
}

Result TMMCWriter::ReadCdLayout(TDiscLayout& layout, std::uint32_t flags)
{
    if (auto parameters = (flags & kLayoutTrackAtOnce) != 0 ? WriteParameters::Sense(*this) : std::nullopt) {
        parameters->Method(WriteType::TrackAtOnce, TestOption())
            .TrackMode(0, true)
            .BlockType(DataBlockType::Raw)
            .DiscType(kDiscTypeCdRom)
            .Pause(kStandardGap)
            .Select();
    }

    auto disc = QueryDisc(*this);
    if (!disc)
        return Result::DeviceError;
    leadOutPatched = disc->lastLeadOutHours == 0 && disc->lastLeadOut == kUnderstatedLeadOut;
    if (leadOutPatched)
        disc->lastLeadOut = kTrueLeadOut;

    if (disc->status == DiscStatus::Empty) {
        layout.Capacity = layout.TotalCapacity = layout.FreeBlocks = CapacityOf(*disc);
        layout.LastLeadIn = disc->leadInField;
    } else if (disc->status == DiscStatus::Appendable) {
        layout.TrackCount =
            BoundedTrackCount(disc->LastTrackLow() - disc->firstTrack + (disc->lastSession != SessionState::Empty));
        layout.DiscStatus = kDiscAppendable | (disc->lastSession == SessionState::Incomplete ? kDiscSessionOpen : 0);
        layout.Capacity = layout.TotalCapacity = CapacityOf(*disc);
        ReadCdTracks(layout, flags);
        ReadCdFreeSpace(layout);
    } else if (disc->status == DiscStatus::Complete) {
        if (const Result result = TCDRomDevice::ReadDiscLayout(layout, flags); result != Result::Done)
            return result;
    }

    layout.Erasable = disc->erasable;
    if (layout.DiscStatus != kDiscEmpty) {
        // The rules for the gaps have always seen the sessions of a layout that counts them from the disc.
        layout.SessionCount = disc->SessionsLow();
        tracks.SetOneSessionByRule(false);
        layout.DiscType =
            disc->discType == kDiscTypeCdI || disc->discType == kDiscTypeXA ? disc->discType : kDiscTypeCdRom;
    }
    return Result::Done;
}

void TMMCWriter::ReadCdTracks(TDiscLayout& layout, std::uint32_t flags)
{
    const int listed = layout.TrackCount;
    for (int number = 1; number <= listed; ++number) {
        const auto track = QueryTrack(*this, number);
        if (!track)
            return;
        if (IsInvisible(*track)) {
            --layout.TrackCount;
            continue;
        }

        TTrackEntry& entry = tracks.Track(number) = CdEntry(number, *track);
        if (entry.Status == kTrackPacket && track->size >> 24 != -1)
            layout.NextWritable = track->size;
        if (TTrackEntry& previous = tracks.Track(number - 1); previous.Length == 0) {
            const std::int32_t between = previous.Session != entry.Session ? GapAfterSession(previous.Session) : 0;
            previous.Length = entry.Start - previous.Start - between;
        }
        if (settings.isrcSupport && (flags & kLayoutIsrc) != 0)
            entry.IsrcValid = ReadISRC(entry.Number, entry.Isrc);
    }
}

void TMMCWriter::ReadCdFreeSpace(TDiscLayout& layout)
{
    const auto next = QueryTrack(*this, kInvisibleTrack);
    if (!next)
        return;
    layout.FreeBlocks = next->freeBlocks;
    layout.NextWritable = next->nextWritableValid ? next->nextWritable : layout.Capacity;

    if (TTrackEntry& last = tracks.Track(layout.TrackCount); last.Length == 0) {
        const bool isClosed = (layout.DiscStatus & kDiscSessionOpen) == 0;
        last.Length = layout.NextWritable - last.Start - (isClosed ? GapAfterSession(last.Session) + kStandardGap : 0);
    }
}

} // namespace drive
