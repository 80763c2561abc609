#pragma once

#include "drive/device/BlockDevice.h"

// These drives make up no sub-channel of their own. Before any sector is written they are told what its Q channel is
// to say, range by range, and they are handed the table of contents entry by entry.

namespace drive {

/// What the Q channel says over a range of sectors.
struct SubcodeRange
{
    std::int32_t lba;
    std::int32_t count;
    bool marksStart; ///< the range begins a track or a gap
    std::uint8_t index;
};

struct TocEntry
{
    std::uint8_t controlAdr;
    std::uint8_t point;
    Msf time; ///< in BCD
};

/// Makes the drive forget all ranges.
bool ResetSubcode(TBlockDevice& device);

/// Sends ranges of one track, and stops at the first that is refused.
bool SendSubcodeRanges(TBlockDevice& device, std::uint8_t control, std::uint8_t track,
                       std::initializer_list<SubcodeRange> ranges);

TocEntry TrackTocEntry(std::uint8_t control, std::uint8_t track, std::int32_t lba);

/// The three entries that name a session's first track, its last track and its lead-out.
std::array<TocEntry, 3> SessionTocEntries(std::uint8_t controlAdr, std::uint8_t discType, std::uint8_t firstTrack,
                                          std::uint8_t lastTrack, std::int32_t leadOut);

bool SendToc(TBlockDevice& device, std::span<const TocEntry> entries);

} // namespace drive
