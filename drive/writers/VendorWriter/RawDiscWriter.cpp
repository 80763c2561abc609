#include "drive/writers/VendorWriter/RawDiscWriter.h"

namespace drive {

Result TRawDiscWriter::ModeProc2(WriteStep step, std::intptr_t& /*result*/)
{
    switch (step) {
    case WriteStep::Begin:
        return BeginDisc();
    case WriteStep::PreGap:
    case WriteStep::PostGap:
        return WriteGapSectors(InDriveForm(TakeGap(step), step));
    case WriteStep::BeginTrack:
    case WriteStep::EndTrack:
        return Result::Done;
    case WriteStep::Finish:
        return WriteLeadOut();
    case WriteStep::Flush:
        SynchronizeCache();
        return Result::StepNotServed;
    default:
        return Result::StepNotServed;
    }
}

Result TRawDiscWriter::BeginDisc()
{
    const auto table = BuildRawTrackTable(cueSheet, TableIndexes::FirstOnly);
    if (!table || TracksOf(cueSheet).empty())
        return Result::NotPossible;
    if (!SelectRawBlocks())
        return Result::DeviceError;

    const auto counts = ReadRawLeadCounts(*this);
    if (!counts || !SendTrackTable(*table, RawDiscKind(cueSheet)))
        return Result::DeviceError;

    leadOutCount = counts->leadOut;
    currentTrack = 0;
    return WriteGapSectors(LeadIn(counts->leadIn));
}

GapSectors TRawDiscWriter::InDriveForm(GapSectors gap, WriteStep /*step*/) const
{
    gap.mode = RawModeOf(gap.mode);
    gap.scramble = true;
    return gap;
}

// Silence, which is the same in either byte order.
Result TRawDiscWriter::WriteLeadOut()
{
    const TCueSheetTrack& last = TrackAt(cueSheet, currentTrack - 1);
    const Result written = WriteGapSectors({.firstLba = TrackEnd(last), .count = leadOutCount});
    return SynchronizeCache() ? written : Result::DeviceError;
}

} // namespace drive
