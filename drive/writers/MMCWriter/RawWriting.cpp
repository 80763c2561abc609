// Raw disc at once: the drive writes exactly what it is given, from the lead-in to the lead-out, sub-channel and all.

#include "drive/cd/ECC.h"
#include "drive/cd/SectorConversion.h"
#include "drive/writers/MMCWriter/MMCWriter.h"
#include "drive/writers/MMCWriter/RawSession.h"

namespace drive {
namespace {

using enum TSectorMode;

/// The modes that come with all 96 bytes of their sub-channel, and go to the drive as they are.
constexpr std::uint32_t kFinishedModes = kPWModes | SectorModeBit(AudioRawPW);
constexpr std::uint32_t kBuiltModes =
    SectorModeMask(Mode1, Mode2Form1, Mode2Form1Subheader, Mode2Mixed, Mode1Raw, Audio, Mode2Raw) | kPQModes;

/// Lead-in and lead-out go out in chunks of this many sectors.
constexpr std::int32_t kChunkSectors = 12;

/// The lead-out stops this many sectors short of its nominal length.
constexpr std::int32_t kLeadOutMargin = 5;

TSectorMode GapModeOf(TSectorMode mode, bool withPW)
{
    const SectorModeInfo* info = FindSectorMode(mode);
    if (info && info->IsAudio())
        return withPW ? AudioPW : AudioPQ;
    if (info && info->kind == SectorKind::Mode1)
        return withPW ? Mode1PW : Mode1PQ;
    return withPW ? Mode2PW : Mode2PQ;
}

/// Makes a scrambled raw sector with its PQ block of what the host gave, which may lie inside `sector`.
void BuildRawSector(const SectorModeInfo& mode, ConstByteSpan given, SectorStatus status, const TCueSheetTrack& track,
                    std::int32_t lba, ByteSpan sector)
{
    const RawSector raw = sector.first<kRawSectorSize>();
    if (mode.HasSubchannel()) {
        if (status == SectorStatus::Fill || status == SectorStatus::Regenerate) {
            SynthesizeSector(raw, mode, lba, static_cast<MissingSector>(status));
            BuildStandInQ(track, lba, PQBlockOf(sector));
        } else {
            MoveBytes(given, sector);
        }
        return;
    }

    if (mode.IsRaw()) {
        MoveBytes(given, raw);
        if (!mode.IsAudio())
            ScrambleSector(raw);
    } else {
        ConvertSector(mode.mode, Scrambling::Plain, given, lba, mode.IsXA() ? Mode2Raw : Mode1Raw,
                      Scrambling::Scrambled, raw,
                      status == SectorStatus::Fill ? EdcEccKind::Spoil : EdcEccKind::Compute);
    }
    BuildDataQ(track, lba, PQBlockOf(sector));
}

} // namespace

Result TMMCWriter::ModeProc3(WriteStep step, std::intptr_t& result)
{
    switch (step) {
    case WriteStep::Begin:
        return BeginRawWrite();
    case WriteStep::PreGap:
        return WriteRawGap(PreGapOf(CurrentTrack(), CurrentTrack().SectorMode));
    case WriteStep::PostGap: {
        const GapSectors gap = PostGapOf(CurrentTrack(), CurrentTrack().SectorMode);
        ++currentTrack;
        return WriteRawGap(gap);
    }
    case WriteStep::Finish:
        return FinishRawWrite();
    default:
        return CommonAtOnceStep(step, result);
    }
}

Result TMMCWriter::BeginRawWrite()
{
    if (cueSheet.NumOfTracks == 0)
        return Result::NotPossible;

    auto atip = ReadATIP();
    // One block length serves the whole disc, so a P-W track counts wherever it lies.
    const auto needsPW = [](const TCueSheetTrack& track) { return (SectorModeBit(track.SectorMode) & kPWModes) != 0; };
    rawWithPW = (mmc.raw.sectorModes & kPWModes) != 0 || std::ranges::any_of(TracksOf(cueSheet), needsPW);
    SetUnderrunSwitch();

    const auto start = FindRawSessionStart();
    auto parameters = start ? WriteParameters::Sense(*this) : std::nullopt;
    if (!parameters)
        return Result::DeviceError;
    parameters->BlockLength(RawSectorSize())
        .Method(WriteType::Raw, ProtectionOption() | TestOption())
        .TrackMode(0, false)
        .BlockType(rawWithPW ? DataBlockType::RawWithPW : DataBlockType::RawWithPQ)
        .DiscType(kDiscTypeCdRom)
        .Pause(kStandardGap);
    const auto disc = parameters->SelectWithFallback() ? QueryDisc(*this) : std::nullopt;
    if (!disc)
        return Result::DeviceError;

    currentTrack = 0;
    rawFirstSession = disc->status == DiscStatus::Empty;
    const auto leadInLength = rawFirstSession ? disc->LeadInLength() : kLaterLeadIn;
    if (!leadInLength)
        return Result::DeviceError;
    return WriteRawLeadIn({.start = *start,
                           .leadInLength = *leadInLength,
                           .isFirst = rawFirstSession,
                           .staysOpen = sessionOpen,
                           .isRewritable = mediaType == TMediaType::CdRw,
                           .lastLeadOut = disc->lastLeadOut,
                           .atip = std::move(atip)});
}

// A drive that is set for raw writing no longer tells where the next track would begin, so it is asked as for track at
// once.
std::optional<std::int32_t> TMMCWriter::FindRawSessionStart()
{
    constexpr int kAttempts = 3;
    auto parameters = WriteParameters::Sense(*this);
    if (!parameters)
        return std::nullopt;
    parameters->BlockLength(kUserDataSize)
        .Method(WriteType::TrackAtOnce, TestOption())
        .TrackMode(kTrackModeData, true)
        .BlockType(DataBlockType::Mode1)
        .DiscType(kDiscTypeCdRom)
        .Pause(kStandardGap);
    Retry(kAttempts, [&] { return parameters->Select(); });

    const auto next = QueryTrack(*this, kInvisibleTrack);
    return (next ? next->start : 0) - kStandardGap;
}

Result TMMCWriter::WriteRawGap(GapSectors gap)
{
    gap.mode = GapModeOf(gap.mode, rawWithPW);
    gap.scramble = true;
    return WriteGapSectors(gap);
}

Result TMMCWriter::FinishRawWrite()
{
    const bool written = WriteRawLeadOut(TrackEnd(LastTrack(cueSheet))) == Result::Done;
    bool flushBroke = false;
    const auto flush = [&] {
        const bool flushed = SynchronizeCache();
        flushBroke = flushBroke || Broke(flushed);
        return flushed;
    };

    flush();
    if (written)
        Retry(2, flush);
    WaitWhileBusy(kPollInterval);
    return ResultOf(written && !flushBroke);
}

/// Writes `count` sectors that `build` makes with a PQ block, and puts any `text` into their R-W channels.
template <class Build>
Result TMMCWriter::WriteRawRun(std::int32_t lba, std::int32_t count, std::optional<CDTextLeadIn> text, Build build)
{
    const std::size_t size = RawSectorSize();
    for (std::int32_t done = 0; done < count;) {
        const BlockRun chunk{lba + done, size, static_cast<std::size_t>(std::min(kChunkSectors, count - done)),
                             staging};
        for (std::size_t i = 0; i < chunk.count; ++i) {
            const ByteSpan sector = std::span(staging).subspan(i * size, size);
            build(done++, sector);
            if (rawWithPW)
                ExpandPQToPW(PWBlockOf(sector));
        }
        if (text)
            OrSectorBuffers(staging, text->NextSectors(chunk.count), chunk.count);
        if (!(this->*writeRoutine)(chunk))
            return Result::DeviceError;
    }
    return Result::Done;
}

Result TMMCWriter::WriteRawLeadIn(const RawSession& session)
{
    const RawLeadIn leadIn(cueSheet, session);
    return WriteRawRun(leadIn.FirstLba(), session.leadInLength, rawWithPW ? PrepareCDTextLeadIn() : std::nullopt,
                       [&](std::int32_t position, ByteSpan sector) { leadIn.BuildSector(position, sector); });
}

Result TMMCWriter::WriteRawLeadOut(std::int32_t start)
{
    const std::int32_t count = (rawFirstSession ? kFirstLeadOut : kLaterLeadOut) - kLeadOutMargin;
    return WriteRawRun(start, count, std::nullopt,
                       [&](std::int32_t position, ByteSpan sector) { BuildLeadOutSector(cueSheet, position, sector); });
}

std::optional<SectorSizes> TMMCWriter::RawSizesOf(TSectorMode mode) const
{
    if ((SectorModeBit(mode) & kFinishedModes) != 0)
        return SectorSizes{kPWSectorSize, kPWSectorSize};
    if ((SectorModeBit(mode) & kBuiltModes) != 0)
        return SectorSizes{InfoOf(mode).Size(), RawSectorSize()};
    return std::nullopt;
}

Result TMMCWriter::BuildRawSectors(const SectorBatch& sectors)
{
    const auto sizes = RawSizesOf(sectors.mode);
    if (!sizes)
        return Result::DeviceError;
    if ((SectorModeBit(sectors.mode) & kFinishedModes) != 0)
        return Result::Done;

    const TCueSheetTrack& track = CurrentTrack();
    const SectorModeInfo& mode = InfoOf(sectors.mode);
    const ByteSpan built = sectors.Built(*sizes);
    // Last sector first, so that the growing sectors never overwrite one that has not moved yet.
    for (std::size_t i = sectors.Count(sizes->host); i-- > 0;) {
        const ByteSpan sector = built.subspan(i * sizes->sent, sizes->sent);
        BuildRawSector(mode, sectors.bytes.subspan(i * sizes->host, sizes->host), sectors.StatusOf(i), track,
                       sectors.lba + static_cast<std::int32_t>(i), sector);
        if (rawWithPW)
            ExpandPQToPW(PWBlockOf(sector));
    }
    return Result::Done;
}

Result TMMCWriter::ModeWriter3(const WriteRequest& request)
{
    const auto sizes = RawSizesOf(request.sectors.mode);
    return sizes ? SubmitWrite10(request, request.sectors.lba, *sizes) : Result::DeviceError;
}

} // namespace drive
