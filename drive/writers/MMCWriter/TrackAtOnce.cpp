// Track at once: the write parameters page is set anew for each track, and the drive writes the pauses and the lead-in.

#include "drive/writers/MMCWriter/MMCWriter.h"

namespace drive {
namespace {

using enum TSectorMode;

struct TrackFormat
{
    TSectorMode mode;
    DataBlockType blockType;
    std::size_t blockLength;
    TSectorMode postGapMode;
};

// clang-format off
constexpr auto kTrackFormats = std::to_array<TrackFormat>({
    {Mode1,               DataBlockType::Mode1,              2048, Mode1},
    {Mode2Form1,          DataBlockType::Form1,              2048, Mode2Mixed},
    {Mode2Form1Subheader, DataBlockType::Form1WithSubheader, 2056, Mode2Mixed},
    {Mode2Form2,          DataBlockType::Form2,              2324, Mode2Form2},
    {Mode2Mixed,          DataBlockType::Mixed,              2332, Mode2Mixed},
    {Mode2Formless,       DataBlockType::Mode2,              2336, Mode2Formless},
    {Mode1Raw,            DataBlockType::Raw,                2352, Mode1Raw},
    {Audio,               DataBlockType::Raw,                2352, Audio},
    {Mode2Raw,            DataBlockType::Raw,                2352, Mode2Raw},
    {AudioPQ,             DataBlockType::RawWithPQ,          2368, Audio},
    {Mode1PQ,             DataBlockType::RawWithPQ,          2368, Mode1Raw},
    {Mode2PQ,             DataBlockType::RawWithPQ,          2368, Mode2Raw},
    {AudioPW,             DataBlockType::RawWithPackedPW,    2448, Audio},
    {Mode1PW,             DataBlockType::RawWithPackedPW,    2448, Mode1Raw},
    {Mode2PW,             DataBlockType::RawWithPackedPW,    2448, Mode2Raw},
    {AudioRawPW,          DataBlockType::RawWithPW,          2448, AudioRawPW},
});
// clang-format on

/// The drive ends a track with two sectors of its own, which count towards the post-gap.
constexpr std::int32_t kRunOut = 2;

const TrackFormat* FindTrackFormat(TSectorMode mode)
{
    const auto row = std::ranges::find(kTrackFormats, mode, &TrackFormat::mode);
    return row != kTrackFormats.end() ? &*row : nullptr;
}

SectorSizes SizesOf(TSectorMode mode)
{
    const TrackFormat* format = FindTrackFormat(mode);
    return format ? SectorSizes{InfoOf(mode).Size(), format->blockLength} : SectorSizes{kUserDataSize, kUserDataSize};
}

/// Such drives cannot do without a pause, and report a track's start as if it had the standard one.
bool AssumesStandardPause(const MMCSettings& mmc)
{
    return mmc.taoPause && mmc.longCommands && mmc.atOnceMethod == AtOnceMethod::CueSheet;
}

std::uint16_t PauseOf(const TCueSheetTrack& track, const MMCSettings& mmc)
{
    constexpr std::uint16_t kShortestPause = 2;
    const std::uint16_t pause = mmc.taoPause ? track.PreGapLength : kStandardGap;
    return pause == 0 && AssumesStandardPause(mmc) ? kShortestPause : pause;
}

/// The part of a track's post-gap that the drive does not write by itself.
GapSectors PostGapBeforeRunOut(const TCueSheetTrack& track, TSectorMode mode)
{
    GapSectors gap = PostGapOf(track, mode);
    gap.count -= kRunOut;
    gap.long13 = false;
    gap.syncHeader = mode != Mode2Form1Subheader; // which a Form 2 subheader would contradict
    return gap;
}

} // namespace

Result TMMCWriter::ModeProc0(WriteStep step, std::intptr_t& result)
{
    switch (step) {
    case WriteStep::Begin:
        currentTrack = 0;
        return Result::Done;
    case WriteStep::BeginTrack:
        return BeginTrackAtOnce(CurrentTrack(), result);
    case WriteStep::EndTrack:
        return EndTrackAtOnce(CurrentTrack());
    case WriteStep::Finish:
        return Fixate(cueSheet.DiscType, cueSheet.ONP);
    case WriteStep::Flush:
    case WriteStep::Cancel:
        FlushAndWait(mmc.longCommands);
        return Result::Done;
    case WriteStep::LeadLengths:
        return GiveLeadLengths(result);
    default:
        return Result::Done;
    }
}

Result TMMCWriter::BeginTrackAtOnce(const TCueSheetTrack& track, std::intptr_t& start)
{
    const TrackFormat* format = FindTrackFormat(track.SectorMode);
    if (!format)
        return Result::DeviceError;

    SetUnderrunSwitch();
    auto parameters = WriteParameters::Sense(*this);
    if (!parameters)
        return Result::DeviceError;

    const std::uint16_t pause = PauseOf(track, mmc);
    parameters->BlockLength(format->blockLength)
        .Method(WriteType::TrackAtOnce, ProtectionOption() | TestOption())
        .TrackMode(track.Ctrl, true)
        .BlockType(format->blockType)
        .DiscType(cueSheet.DiscType)
        .Pause(pause)
        .Upc(cueSheet.UPCCode)
        .Isrc(track.ISRCCodeValid ? track.ISRCCode.data() : nullptr);
    if (!parameters->SelectWithFallback())
        return Result::DeviceError;

    if (const auto next = QueryTrack(*this, kInvisibleTrack))
        start = next->start - (AssumesStandardPause(mmc) ? kStandardGap - pause : 0);
    return Result::Done;
}

Result TMMCWriter::EndTrackAtOnce(const TCueSheetTrack& track)
{
    const TrackFormat* format = FindTrackFormat(track.SectorMode);
    const TSectorMode gapMode = format ? format->postGapMode : track.SectorMode;
    const auto writeGap = [&](TSectorMode mode) {
        return WriteGapSectors(PostGapBeforeRunOut(track, mode)) == Result::Done;
    };

    // A drive that insists on the track's block length refuses a gap of another. Were it left at that, the track would
    // end early and the next one would not start where the cue sheet has it.
    bool written = writeGap(gapMode);
    if (!written && !Broke(written) && gapMode != track.SectorMode)
        written = writeGap(track.SectorMode);

    const bool flushed = FlushAndWait(mmc.longCommands);
    ++currentTrack;
    return ResultOf(written && flushed);
}

Result TMMCWriter::ModeWriter0(const WriteRequest& request)
{
    return SubmitWrite10(request, request.sectors.lba, SizesOf(request.sectors.mode));
}

Result TMMCWriter::WriteSectors12(const WriteRequest& request)
{
    const SectorBatch& sectors = request.sectors;
    const SectorSizes sizes = SizesOf(sectors.mode);
    return Submit(request, Cdb12(Op::Write12).Be32(2, sectors.lba).Be32(6, sectors.Count(sizes.host)),
                  sectors.Built(sizes));
}

} // namespace drive
