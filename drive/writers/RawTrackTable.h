#pragma once

#include "drive/device/CDRDevice.h"

// Disc at once as it was before the standard's cue sheet. The drive names the lengths of lead-in and lead-out, is sent
// a table of the tracks, and then takes the whole disc as raw sectors. Several makers' drives work this way.

namespace drive {

/// How many sectors the drive wants ahead of the first pre-gap and behind the last track.
struct RawLeadCounts
{
    std::int32_t leadIn = 0;
    std::int32_t leadOut = 0;
};

/// Whether a track's record lists its indexes from 2 on.
enum class TableIndexes : bool
{
    FirstOnly,
    All
};

/// One record for each track; none when they are too many bytes for the command.
std::optional<ParameterList> BuildRawTrackTable(const TCueSheet& sheet, TableIndexes indexes);

/// The code for the kind of disc that goes with the table.
std::uint8_t RawDiscKind(const TCueSheet& sheet);

/// Mode1Raw or Mode2Raw for a data mode without sub-channel; any other mode stays.
TSectorMode RawModeOf(TSectorMode mode);

std::optional<RawLeadCounts> ReadRawLeadCounts(TBlockDevice& device);
bool SendRawTrackTable(TBlockDevice& device, const ParameterList& table, std::uint8_t discKind);

} // namespace drive
