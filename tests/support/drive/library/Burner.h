#pragma once

#include "drive/api/Tesselhw.h"
#include "tests/support/drive/SectorCodes.h"

#include <functional>
#include <optional>
#include <string>

// A host's side of writing a disc, through the public interface alone.

namespace support {

struct PlannedTrack
{
    drive::TSectorMode mode = drive::TSectorMode::Mode1;
    int length = 20;
    int preGap = 150;
    int postGap = 0;
    std::vector<std::int32_t> indexes{};
    std::string isrc{};
};

/// Tracks that follow each other from `start`, which is where the first pre-gap begins.
struct DiscPlan
{
    std::vector<PlannedTrack> tracks;
    int start = -150;
    int firstTrackNumber = 1;
    bool leavesOpen = false;
    std::uint16_t writeFlags = 0;
    std::string upc{};
    std::optional<Bytes> cdTextPacks{};
};

/// One track from LBA 0, without gaps.
DiscPlan dvdPlan(int length);

/// Packs of which no two are alike.
Bytes cdTextPacks(int count);

/// A cue sheet together with all that it points to.
class CueSheet
{
public:
    explicit CueSheet(DiscPlan discPlan);
    CueSheet(const CueSheet&) = delete;
    CueSheet& operator=(const CueSheet&) = delete;

    drive::TCueSheet record{};

private:
    DiscPlan plan;
    Bytes cdTextBlock;
};

/// What a host hands over for the sector at `lba` of a track. No two sectors are alike, and mixed Mode 2 alternates
/// between its forms.
Bytes hostSector(const drive::TCueSheetTrack& track, int lba);

/// The three routines that the last `SetWriteMode` installed.
struct WriteRoutines
{
    explicit WriteRoutines(drive::ICDRDevice& recorder);

    drive::Result step(drive::WriteStep which) const;

    drive::TModeProc proc;
    drive::TSectorBuilder build;
    drive::TSectorWriter write;
};

struct BurnOptions
{
    /// As a host passes it, to whom any value but 0 may mean true.
    drive::ByteBool isTest = 0;

    /// Called ahead of a track's sectors and after each request block, with how many blocks are then in flight.
    std::function<void(int inFlight)> onProgress = [](int) {};
};

/// How many request blocks `burn` keeps in flight.
constexpr int kBlocksInFlight = 4;

/// Writes the disc. Yields the first failure that a host can see, in a result or a request block, and stops there.
std::optional<std::string> burn(drive::ICDRDevice& recorder, const CueSheet& sheet, drive::WriteMode mode,
                                const BurnOptions& options = {});

/// Reads every track's sectors through the library and yields the first that is not what `burn` handed over.
std::optional<std::string> firstDifference(drive::ICDRDevice& recorder, const CueSheet& sheet);

} // namespace support
