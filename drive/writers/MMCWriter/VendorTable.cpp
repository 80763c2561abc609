// Disc at once on drives that are sent a table of tracks in place of a cue sheet.

#include "drive/writers/MMCWriter/MMCWriter.h"
#include "drive/writers/RawTrackTable.h"

namespace drive {
namespace {

GapSectors Scrambled(GapSectors gap)
{
    gap.scramble = true;
    return gap;
}

TSectorMode PostGapModeOf(TSectorMode mode)
{
    const TSectorMode raw = RawModeOf(mode);
    return raw == TSectorMode::Mode2Raw ? TSectorMode::Mode1Raw : raw;
}

} // namespace

Result TMMCWriter::VendorTableProc(WriteStep step, std::intptr_t& result)
{
    switch (step) {
    case WriteStep::Begin:
        return BeginVendorTableWrite();
    case WriteStep::PreGap: {
        const TCueSheetTrack& track = CurrentTrack();
        return WriteGapSectors(Scrambled(PreGapOf(track, RawModeOf(track.SectorMode))));
    }
    case WriteStep::PostGap: {
        const TCueSheetTrack& track = CurrentTrack();
        ++currentTrack;
        return WriteGapSectors(Scrambled(PostGapOf(track, PostGapModeOf(track.SectorMode))));
    }
    case WriteStep::Finish:
        return FinishVendorTableWrite();
    default:
        return step <= WriteStep::LeadLengths ? CommonAtOnceStep(step, result) : Result::StepNotServed;
    }
}

Result TMMCWriter::BeginVendorTableWrite()
{
    const auto table = BuildRawTrackTable(cueSheet, TableIndexes::All);
    if (!table || cueSheet.NumOfTracks == 0)
        return Result::NotPossible;

    // The track table tells the drive all that it needs, except that the write is only a test.
    if (!SelectVendorTableParameters() && testWrite)
        return Result::DeviceError;

    const auto counts = ReadRawLeadCounts(*this);
    if (!counts || !SendRawTrackTable(*this, *table, RawDiscKind(cueSheet)))
        return Result::DeviceError;
    vendorLeadOutLength = counts->leadOut;
    currentTrack = 0;
    return WriteGapSectors(
        {.firstLba = -kMsfOffset - counts->leadIn, .count = counts->leadIn, .mode = TSectorMode::Audio});
}

bool TMMCWriter::SelectVendorTableParameters()
{
    auto parameters = WriteParameters::Sense(*this);
    if (!parameters)
        return false;
    return parameters->BlockLength(kRawSectorSize)
        .Method(WriteType::TrackAtOnce, TestOption())
        .TrackMode(0, false)
        .BlockType(DataBlockType::Raw)
        .DiscType(cueSheet.DiscType)
        .Pause(kStandardGap)
        .SelectWithFallback();
}

Result TMMCWriter::FinishVendorTableWrite()
{
    const std::int32_t end = TrackEnd(TrackAt(cueSheet, currentTrack - 1));
    const Result leadOut = WriteGapSectors({.firstLba = end, .count = vendorLeadOutLength, .mode = TSectorMode::Audio});
    if (!SynchronizeCache())
        return Result::DeviceError;
    WaitWhileBusy(kPollInterval);
    return leadOut;
}

Result TMMCWriter::BuildVendorRawSectors(const SectorBatch& sectors)
{
    BuildScrambledRawSectors(sectors);
    return Result::Done;
}

Result TMMCWriter::WriteRawSectorsNoAddress(const WriteRequest& request)
{
    return SubmitWrite10(request, 0, ScrambledRawSizes(request.sectors.mode));
}

} // namespace drive
