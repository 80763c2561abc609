#include "drive/cd/Subchannel.h"
#include "drive/writers/JVCWriter/JVCWriter.h"
#include "drive/writers/VendorWriter/VendorLayout.h"
#include "platform/system/Clock.h"

namespace drive {
namespace {

using namespace std::chrono_literals;

constexpr Op kCloseTrack{0xE1};
constexpr Op kFinalise{0xE3};

constexpr int kSubcodeAttempts = 5;
constexpr auto kSettlingTime = 2000ms;

/// The link and run-in blocks with which the drive itself begins a data track, and the run-out blocks behind a track.
constexpr std::int32_t kRunInBlocks = 5;
constexpr std::int32_t kRunOutBlocks = 2;

bool HasRunIn(TSectorMode mode)
{
    return mode < TSectorMode::Audio || mode == TSectorMode::Mode2Raw;
}

} // namespace

Result TJVCWriter::ModeProc0(WriteStep step, std::intptr_t& result)
{
    switch (step) {
    case WriteStep::EndTrack:
        return EndTrack();
    case WriteStep::PostGap:
        ++currentTrack;
        return Result::Done;
    case WriteStep::Finish:
        return testWrite ? Result::Done : TVendorWriter::ModeProc0(step, result);
    default:
        return TVendorWriter::ModeProc0(step, result);
    }
}

std::optional<TDiscLayout> TJVCWriter::ReadCurrentLayout()
{
    TDiscLayout layout{};
    return Retry(2, [&] { return ReadDiscLayout(layout, 0) == Result::Done; }) ? std::optional(layout) : std::nullopt;
}

Result TJVCWriter::BeginTrack(const TCueSheetTrack& track, std::intptr_t& firstLba)
{
    const auto layout = ReadCurrentLayout();
    if (!layout)
        return Result::DeviceError;

    // A track follows the last one on the disc, whatever the cue sheet calls it, as the table of contents that
    // `Fixate` writes numbers the disc's tracks in their order. A disc that holds track 99 has no number left.
    const auto number = static_cast<std::uint8_t>(layout->TrackCount + 1);
    trackRefused = !IsTrackNumber(number);
    if (trackRefused)
        return Result::NotPossible;
    const std::int32_t start = layout->NextWritable;
    firstLba = start;

    SelectBlockLength(track.SectorMode);
    const bool announced = Retry(kSubcodeAttempts, [&] {
        return ResetSubcode(*this) &&
               SendSubcodeRanges(
                   *this, track.Ctrl, number,
                   {{.lba = start - kStandardGap, .count = kStandardGap, .marksStart = true, .index = 0},
                    {.lba = start, .count = 1, .marksStart = true, .index = 1},
                    {.lba = start + 1, .count = track.TrackLength + kRunOutBlocks, .marksStart = false, .index = 1}});
    });
    if (!announced)
        return Result::DeviceError;

    GapSectors gap = PreGapOf(track, track.SectorMode);
    gap.count = HasRunIn(track.SectorMode) ? kStandardGap - kRunInBlocks : kStandardGap;
    gap.firstLba = start - gap.count;
    gap.trackNo = number;
    gap.tdi = true;
    gap.edcEcc = true;
    return WriteGapSectors(gap);
}

Result TJVCWriter::ModeWriter0(const WriteRequest& request)
{
    return trackRefused ? Result::NotPossible : SubmitSectors(request, request.lastBlock);
}

Result TJVCWriter::EndTrack()
{
    if (trackRefused)
        return Result::NotPossible;
    return ResultOf(testWrite || Execute(Cdb12(kCloseTrack)));
}

Result TJVCWriter::Fixate(std::uint8_t discType, bool openNext)
{
    const bool closed = CloseSession(discType, openNext);
    sys::sleepFor(kSettlingTime);
    return ResultOf(closed);
}

bool TJVCWriter::CloseSession(std::uint8_t discType, bool openNext)
{
    const auto layout = ReadCurrentLayout();
    if (!layout)
        return false;
    PrepareDrive();
    if (!SendToc(*this, LastSessionToc(*layout, discType)))
        return false;
    if (Execute(Cdb12(kFinalise).Bit(5, 7, !openNext)))
        return true;

    // A layer that tires of waiting aborts the request, but the drive carries on.
    if (LastSrb().SRB_Status != SrbStatus::Aborted)
        return false;
    sys::sleepFor(kSettlingTime);
    return true;
}

std::vector<TocEntry> TJVCWriter::LastSessionToc(const TDiscLayout& layout, std::uint8_t discType)
{
    std::vector<TocEntry> toc;
    std::uint8_t firstTrack = 0;
    std::uint8_t control = kControlData;
    for (std::uint8_t number = 1; number <= layout.TrackCount; ++number) {
        const TTrackEntry& track = tracks.Track(number);
        if (track.Session != layout.SessionCount)
            continue;
        if (toc.empty()) {
            firstTrack = number;
            control = discType == kDiscTypeCdRom ? track.Control : discType == kDiscTypeAudio ? 0 : kControlData;
        }
        toc.push_back(TrackTocEntry(track.Control, number, track.Start));
    }

    const TTrackEntry& last = tracks.Track(layout.TrackCount);
    const auto points =
        SessionTocEntries(ControlAdr(control), discType, firstTrack, layout.TrackCount, last.Start + last.Length);
    toc.insert(toc.end(), points.begin(), points.end());
    return toc;
}

} // namespace drive
