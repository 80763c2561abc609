#include "examples/drive/Burn.h"

#include "examples/drive/DriveLibrary.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace examples {
namespace {

using drive::WriteStep;

constexpr int kPause = 150;
constexpr std::uint8_t kDataControl = 4;
constexpr int kSectorsPerBlock = 26;
constexpr std::size_t kBlocksInFlight = 4;
/// The most that a sector builder makes of a sector.
constexpr std::size_t kLargestSector = 2448;

/// A buffer with the request block and the event of its write. The ASPI layer uses all three until that has ended.
struct Block
{
    ~Block()
    {
        wait();
        CloseHandle(event);
    }

    /// Yields whether the write succeeded. The status comes first: not every writer signals the event.
    bool wait()
    {
        const std::atomic_ref status(request.SRB_Status);
        while (status == drive::SrbStatus::Pending)
            WaitForSingleObject(event, INFINITE);
        return status == drive::SrbStatus::Complete;
    }

    std::vector<std::uint8_t> buffer = std::vector<std::uint8_t>(kSectorsPerBlock * kLargestSector);
    drive::SRB_ExecSCSICmd request{.SRB_Status = drive::SrbStatus::Complete};
    HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
};

/// The three routines of the chosen write mode, and a ring of blocks that keeps the drive fed.
class Writer
{
public:
    explicit Writer(drive::ICDRDevice& recorder) : recorder(recorder)
    {
        recorder.GetModeProc(&procedure);
        recorder.GetSectorBuilder(&build);
        recorder.GetModeWriter(&submit);
    }

    /// A step may write sectors of its own, so the host's must have arrived first.
    void step(WriteStep step)
    {
        for (std::size_t i = 0; i < blocks.size(); ++i)
            nextBlock();
        std::intptr_t result = 0;
        check(recorder, procedure(step, &result), "step " + std::to_string(static_cast<int>(step)));
    }

    void write(int lba, drive::TSectorMode mode, std::span<const std::uint8_t> sectors, bool endsTrack)
    {
        Block& block = nextBlock();
        std::ranges::copy(sectors, block.buffer.begin());
        check(recorder, build(lba, mode, block.buffer.data(), sectors.size(), 0, nullptr, 0), "the sector builder");
        check(recorder,
              submit(lba, mode, block.buffer.data(), sectors.size(), block.event, &block.request, endsTrack, 0, 0),
              "the sector writer");
    }

    /// Leaves the drive usable after a failure.
    void abandon()
    {
        for (Block& block : blocks)
            block.wait();
        std::intptr_t result = 0;
        procedure(WriteStep::Flush, &result);
    }

private:
    /// The block that has been in flight for longest, once its write has succeeded.
    Block& nextBlock()
    {
        Block& block = blocks[turn++ % blocks.size()];
        if (!block.wait())
            throw std::runtime_error("a write failed: " + describeSense(recorder, block.request.SenseArea));
        return block;
    }

    drive::ICDRDevice& recorder;
    drive::TModeProc procedure;
    drive::TSectorBuilder build;
    drive::TSectorWriter submit;
    std::array<Block, kBlocksInFlight> blocks;
    std::size_t turn = 0;
};

drive::TCueSheet cueSheetFor(std::span<const TrackImage> tracks)
{
    drive::TCueSheet sheet{.StructSize = sizeof sheet, .WriteFlags = drive::kWriteUnderrunProtection};
    int start = -kPause;
    for (const TrackImage& track : tracks) {
        drive::TCueSheetTrack& entry = sheet.Tracks.at(sheet.NumOfTracks++);
        entry = {.StructSize = sizeof entry,
                 .TrackNr = sheet.NumOfTracks,
                 .SectorMode = track.mode,
                 .Ctrl = track.mode == drive::TSectorMode::Audio ? std::uint8_t{0} : kDataControl,
                 .ISRCCodeValid = !track.isrc.empty(),
                 .PreGapLength = kPause,
                 .TrackStart = start,
                 .TrackLength = track.length()};
        track.isrc.copy(entry.ISRCCode.data(), entry.ISRCCode.size());
        start += kPause + track.length();
    }
    return sheet;
}

void writeTracks(Writer& writer, const drive::TCueSheet& sheet, std::span<const TrackImage> tracks,
                 const Progress& progress)
{
    int total = 0;
    for (const TrackImage& track : tracks)
        total += track.length();

    int written = 0;
    writer.step(WriteStep::Begin);
    for (std::size_t index = 0; index < tracks.size(); ++index) {
        const TrackImage& track = tracks[index];
        const int start = sheet.Tracks[index].TrackStart + kPause;
        writer.step(WriteStep::PreGap);
        writer.step(WriteStep::BeginTrack);
        for (int sector = 0; sector < track.length(); sector += kSectorsPerBlock) {
            const int count = std::min(kSectorsPerBlock, track.length() - sector);
            writer.write(start + sector, track.mode,
                         std::span(track.bytes).subspan(sector * track.sectorSize, count * track.sectorSize),
                         sector + count == track.length());
            progress(written += count, total);
        }
        writer.step(WriteStep::EndTrack);
        writer.step(WriteStep::PostGap);
    }
    writer.step(WriteStep::Finish);
}

} // namespace

void burnDisc(drive::ICDRDevice& recorder, std::span<const TrackImage> tracks, const Progress& progress)
{
    // These two also tell the driver which medium it has and how fast it can go.
    drive::TDiscLayout layout{};
    drive::TDriverCaps caps{};
    check(recorder, recorder.ReadDiscLayout(&layout, 0), "ReadDiscLayout");
    check(recorder, recorder.GetDriverInfo(&caps), "GetDriverInfo");
    if (!drive::IsCd(layout.MediaType) || layout.DiscStatus != drive::kDiscEmpty || !caps.Dao.Supported)
        throw std::runtime_error("this takes a blank CD in a drive that writes disc at once");

    const drive::TCueSheet sheet = cueSheetFor(tracks);
    check(recorder, recorder.SetCueSheet(&sheet), "SetCueSheet");
    check(recorder, recorder.SetWriteMode(drive::kMaximumSpeed, false, drive::WriteMode::DiscAtOnce, 0),
          "SetWriteMode");

    Writer writer(recorder);
    try {
        writeTracks(writer, sheet, tracks, progress);
    } catch (...) {
        writer.abandon();
        throw;
    }
}

} // namespace examples
