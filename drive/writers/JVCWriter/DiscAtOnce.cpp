#include "drive/cd/Subchannel.h"
#include "drive/writers/JVCWriter/JVCWriter.h"
#include "platform/system/Clock.h"

namespace drive {
namespace {

using namespace std::chrono_literals;

/// The drive does not tell when it has written the lead-out, which takes this long at single speed.
constexpr auto kLeadOutTime = 90'000ms;

/// The range that is announced behind the last track.
constexpr std::int32_t kLeadOutRange = 160;

// The drive is told of no index beyond the first, so a post-gap goes on with that one.
bool SendTrackSubcode(TBlockDevice& device, const TCueSheetTrack& track)
{
    const auto sendGap = [&](std::int32_t lba, std::int32_t count, std::uint8_t index) {
        return count == 0 || SendSubcodeRanges(device, track.Ctrl, track.TrackNr,
                                               {{.lba = lba, .count = count, .marksStart = true, .index = index}});
    };
    const std::int32_t start = BodyStart(track);
    return sendGap(track.TrackStart, track.PreGapLength, 0) &&
           SendSubcodeRanges(device, track.Ctrl, track.TrackNr,
                             {{.lba = start, .count = 1, .marksStart = true, .index = 1},
                              {.lba = start + 1, .count = track.TrackLength - 1, .marksStart = false, .index = 1}}) &&
           sendGap(BodyEnd(track), track.PostGapLength, 1);
}

std::vector<TocEntry> TocOf(const TCueSheet& sheet)
{
    const std::uint8_t control = sheet.DiscType == kDiscTypeAudio ? 0 : kControlData;
    const auto points = SessionTocEntries(ControlAdr(control), sheet.DiscType, FirstTrack(sheet).TrackNr,
                                          LastTrack(sheet).TrackNr, TrackEnd(LastTrack(sheet)));
    std::vector<TocEntry> toc(points.begin(), points.end());
    for (const TCueSheetTrack& track : TracksOf(sheet))
        toc.push_back(TrackTocEntry(track.Ctrl, track.TrackNr, BodyStart(track)));
    return toc;
}

} // namespace

Result TJVCWriter::ModeProc2(WriteStep step, std::intptr_t& /*result*/)
{
    switch (step) {
    case WriteStep::Begin:
        return BeginDisc();
    case WriteStep::PreGap:
    case WriteStep::PostGap:
        return WriteGap(step);
    case WriteStep::BeginTrack:
        if (CurrentTrack().TrackLength > 0)
            SelectBlockLength(CurrentTrack().SectorMode);
        return Result::Done;
    case WriteStep::Finish:
        sys::sleepFor(kLeadOutTime / WriteSpeedFactor(writeSpeed, kMaximumSpeed));
        return Result::Done;
    default:
        return Result::Done;
    }
}

Result TJVCWriter::BeginDisc()
{
    const auto listed = TracksOf(cueSheet);
    if (listed.empty() || listed.size() > kMaxTrackNumber)
        return Result::NotPossible;

    currentTrack = 0;
    selectedBlockLength = 0;
    Retry(2, [this] { return ResetSubcode(*this); });

    // The lead-out's range bears track number 0.
    const SubcodeRange leadOut{.lba = TrackEnd(listed.back()), .count = kLeadOutRange, .marksStart = true, .index = 1};
    const std::vector<TocEntry> toc = TocOf(cueSheet);
    return ResultOf(
        std::ranges::all_of(listed, [this](const TCueSheetTrack& track) { return SendTrackSubcode(*this, track); }) &&
        SendSubcodeRanges(*this, listed.back().Ctrl, 0, {leadOut}) && Retry(2, [&] { return SendToc(*this, toc); }));
}

Result TJVCWriter::WriteGap(WriteStep step)
{
    GapSectors gap = TakeGap(step);
    gap.tdi = step == WriteStep::PreGap;
    gap.scramble = true;
    SelectBlockLength(gap.mode);
    return WriteGapSectors(gap);
}

} // namespace drive
