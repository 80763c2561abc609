#pragma once

#include "drive/device/recorder/SectorBatch.h"
#include "drive/scsi/Reply.h"

#include <optional>

// The cue sheet in the standard's form, which tells a drive the whole session ahead of its first sector.

namespace drive {

/// How the tracks of one sector mode are announced and written.
struct CueSheetFormat
{
    TSectorMode mode;
    std::optional<std::uint8_t> trackForm; ///< none: that of the entry before
    std::uint8_t leadInForm;
    std::optional<std::uint8_t> leadOutForm;
    std::size_t blockLength;
    TSectorMode preGapMode;
    TSectorMode postGapMode;
};

/// A mode that no data form stands for is passed on as it comes, in blocks of 2048 bytes.
CueSheetFormat CueSheetFormatOf(TSectorMode mode);
SectorSizes CueSheetSizesOf(TSectorMode mode);

/// The data of SEND CUE SHEET; none when it is too long for that command. Throws when there is no track.
std::optional<ParameterList> BuildDriveCueSheet(const TCueSheet& sheet, bool withCdText);

} // namespace drive
