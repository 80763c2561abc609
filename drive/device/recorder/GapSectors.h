#pragma once

#include "drive/api/RecorderRecords.h"
#include "drive/cd/SectorModes.h"

namespace drive {

/// A run of empty sectors that the library makes up itself. What a sector mode has no place for is left out, and the
/// modes with a sub-channel, but for raw P-W audio, get their Q whether or not it is asked for.
struct GapSectors
{
    std::int32_t trackRef = 0; ///< beyond index 0, the relative time counts from two seconds after this LBA
    std::int32_t firstLba = 0;
    std::int32_t count = 0;
    TSectorMode mode = TSectorMode::Audio;
    std::uint8_t control = 0;
    std::uint8_t trackNo = 0;
    std::uint8_t index = 0;  ///< binary
    bool syncHeader = false; ///< sync, header and a Form 2 subheader
    bool tdi = false;        ///< the user data begins with a track descriptor block
    bool scramble = false;
    bool edcEcc = false; ///< of Mode 1; generated Mode 2 is Form 2, which has none
    bool pq = false;
    bool long13 = false;   ///< Mode2Mixed has 2336 bytes and not 2332
    bool lastFlag = false; ///< a last chunk that is not full is marked as the end of the data
    bool keepByteOrder = true;
};

/// Mode2Mixed without its last four bytes, as drives take it track at once.
constexpr std::size_t kShortMixedSize = 2332;

// A track's gaps in sectors of `mode`, with their headers and at full length. A Mode 1 sector with a sync also gets its
// EDC and ECC, since drives write such a sector as they are given it. A post-gap goes on with the track's last
// index.
GapSectors PreGapOf(const TCueSheetTrack& track, TSectorMode mode);
GapSectors PostGapOf(const TCueSheetTrack& track, TSectorMode mode);

// These two need a valid sector mode.

std::size_t GapSectorSize(const GapSectors& gap);

/// Builds the sector at `position` within the run in `sector`, which is zero and of that size.
void BuildGapSector(const GapSectors& gap, std::int32_t position, std::span<std::uint8_t> sector);

} // namespace drive
