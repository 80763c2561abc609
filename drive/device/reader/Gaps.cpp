#include "drive/cd/SectorModes.h"
#include "drive/device/CDRomDevice.h"

// The table of contents does not tell where gaps are. A disc written track at once has unreadable link sectors in
// them, so they can be found by reading towards a track's edge; otherwise the rules for writing a disc say how long
// they are.

namespace drive {
namespace {

/// The gap where audio and data, or two kinds of data, meet: three seconds.
constexpr std::int32_t kTransitionGap = 225;

constexpr std::int32_t kCoarseStep = kFramesPerSecond;
constexpr std::int32_t kLongestSessionPostGap = 1000;

// Failed reads are expected, so the drive is asked whether it is still there only once a gap is longer than these.
constexpr std::int32_t kSuspectPreGap = 150;
constexpr std::int32_t kSuspectPostGap = 600;

bool BothAudio(const TTrackEntry& track, const TTrackEntry& previous)
{
    return track.Kind == TrackKind::Audio && previous.Kind == TrackKind::Audio;
}

void SetPreGap(TTrackEntry& track, TTrackEntry& previous, std::int32_t gap)
{
    track.PreGap = gap;
    track.Start -= gap;
    previous.Length -= gap;
}

void SetPostGap(TTrackEntry& track, std::int32_t gap)
{
    track.PostGap = gap;
    track.Length -= gap;
}

/// The first sector behind a track whose post-gap is still part of its length.
std::int32_t EndOf(const TTrackEntry& track)
{
    return track.Start + track.PreGap + track.Length;
}

enum class TrackEnd
{
    Plain,
    KindChanges,
    SessionEnds
};

TrackEnd HowTrackEnds(TrackTable& tracks, int lastIndex, int index)
{
    const TTrackEntry& track = tracks[index];
    const TTrackEntry& next = tracks[index + 1];
    if (index == lastIndex || (index < lastIndex && tracks.RuleSession(index + 1) > tracks.RuleSession(index)))
        return TrackEnd::SessionEnds;
    if (track.Kind != TrackKind::Audio && index + 1 < lastIndex && next.Kind != track.Kind)
        return TrackEnd::KindChanges;
    return TrackEnd::Plain;
}

} // namespace

void TCDRomDevice::DetermineGaps(int lastIndex, int index, std::uint32_t flags)
{
    if ((flags & kLayoutGaps) == 0)
        return;
    DeterminePreGap(index, flags);
    DeterminePostGap(lastIndex, index, flags);
}

void TCDRomDevice::DeterminePreGap(int index, std::uint32_t flags)
{
    if ((flags & kLayoutGapsByRule) != 0)
        CalcPreGap(index);
    else
        DetectPreGap(index);
}

void TCDRomDevice::DeterminePostGap(int lastIndex, int index, std::uint32_t flags)
{
    if ((flags & kLayoutGapsByRule) != 0)
        CalcPostGap(lastIndex, index);
    else
        DetectPostGap(lastIndex, index);
}

void TCDRomDevice::CalcPreGap(int index)
{
    if (!TrackTable::HasIndex(index))
        return;
    TTrackEntry& track = tracks[index];
    TTrackEntry& previous = tracks[index - 1];

    if (index == 0) {
        track.PreGap = kMsfOffset + track.Start;
        track.Start = -kMsfOffset;
    } else if (BothAudio(track, previous)) {
        track.PreGap = 0;
    } else {
        const bool dataAfterAudio =
            previous.Kind == TrackKind::Audio && tracks.RuleSession(index - 1) == tracks.RuleSession(index);
        SetPreGap(track, previous, dataAfterAudio ? kTransitionGap : kStandardGap);
    }
}

void TCDRomDevice::DetectPreGap(int index)
{
    if (!TrackTable::HasIndex(index))
        return;
    TTrackEntry& track = tracks[index];
    TTrackEntry& previous = tracks[index - 1];

    if (IsDvd(mediaType) || !BothAudio(track, previous))
        CalcPreGap(index);
    else if (SelectReadMode(TSectorMode::Audio))
        SetPreGap(track, previous, MeasurePause(track, previous.Length));
    else
        track.PreGap = kStandardGap;
}

/// How many sectors before an audio track cannot be read, `limit` at most.
std::int32_t TCDRomDevice::MeasurePause(TTrackEntry& track, std::int32_t limit)
{
    std::int32_t gap = 0;
    for (; track.Status == 0 && gap < limit && !CanReadSector(track.Start - gap - 1, TSectorMode::Audio); ++gap) {
        if (gap > kSuspectPreGap && !TestUnitReady())
            track.Status = kTrackGapsAbandoned;
    }
    return gap;
}

void TCDRomDevice::CalcPostGap(int lastIndex, int index)
{
    if (!TrackTable::HasIndex(index))
        return;
    switch (HowTrackEnds(tracks, lastIndex, index)) {
    case TrackEnd::SessionEnds:
        return SetPostGap(tracks[index], kStandardGap);
    case TrackEnd::KindChanges:
        return SetPostGap(tracks[index], kTransitionGap);
    case TrackEnd::Plain:
        return SetPostGap(tracks[index], 0);
    }
}

void TCDRomDevice::DetectPostGap(int lastIndex, int index)
{
    if (!TrackTable::HasIndex(index))
        return;
    TTrackEntry& track = tracks[index];
    const TrackEnd end = HowTrackEnds(tracks, lastIndex, index);
    const TSectorMode mode = NaturalSectorMode(track.Kind);

    if (IsDvd(mediaType) || end == TrackEnd::Plain) {
        CalcPostGap(lastIndex, index);
    } else if (end == TrackEnd::SessionEnds) {
        const bool readable = SelectReadMode(mode) && track.Length >= 0;
        std::int32_t gap = readable ? StepBackOverUnreadable(track, kLongestSessionPostGap) : std::min(track.Length, 0);
        while (gap > 0 && CanReadSector(EndOf(track) - gap, mode))
            --gap;
        SetPostGap(track, gap);
    } else if (SelectReadMode(mode)) {
        std::int32_t gap = StepBackOverUnreadable(track, std::nullopt);
        while (gap > 0 && gap < track.Length && TestUnitReady() && CanReadSector(EndOf(track) - gap, mode))
            --gap;
        SetPostGap(track, gap);
    } else {
        SetPostGap(track, kTransitionGap);
    }
}

/// The coarse search for a post-gap: how far from its end, in whole seconds, a track can first be read. Beyond
/// `giveUpBeyond` all of the track is taken to be gap.
std::int32_t TCDRomDevice::StepBackOverUnreadable(TTrackEntry& track, std::optional<std::int32_t> giveUpBeyond)
{
    const TSectorMode mode = NaturalSectorMode(track.Kind);
    std::int32_t gap = 0;
    while (track.Status == 0 && gap < track.Length && !CanReadSector(EndOf(track) - gap - 1, mode)) {
        if (gap > kSuspectPostGap && !TestUnitReady())
            track.Status = kTrackGapsAbandoned;
        gap += kCoarseStep;
        if (giveUpBeyond && gap > *giveUpBeyond)
            return track.Length;
    }
    return gap;
}

bool TCDRomDevice::CanReadSector(std::int32_t lba, TSectorMode mode)
{
    std::array<std::uint8_t, kRawSectorSize> sector{};
    return ReadSectors(lba, 1, mode, sector) == Result::Done;
}

} // namespace drive
