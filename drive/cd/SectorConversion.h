#pragma once

#include "drive/cd/SectorModes.h"

namespace drive {

/// Whether the bytes on one side of a conversion are scrambled.
enum class Scrambling : bool
{
    Plain,
    Scrambled
};

/// What becomes of a converted sector's EDC/ECC area. `Spoil` fills it with a pattern, so that a sector which could not
/// be read from the original cannot be read from the copy either.
enum class EdcEccKind : bool
{
    Compute,
    Spoil
};

/// Converts one sector between two layouts, making up the sync, header, subheader and EDC/ECC that the source lacks.
/// Source and target may overlap. A sub-channel is not carried over: `ConvertSubchannel` does that.
void ConvertSector(TSectorMode sourceMode, Scrambling sourceScrambling, std::span<const std::uint8_t> source,
                   std::int64_t lba, TSectorMode targetMode, Scrambling targetScrambling,
                   std::span<std::uint8_t> target, EdcEccKind edcEcc);

/// The two kinds of stand-in for a sector that could not be read, by the status numbers of the host's sector records.
enum class MissingSector : std::uint8_t
{
    Fill = 1,       ///< a pattern where data and EDC/ECC would be, so the sector stays unreadable
    Regenerate = 2, ///< an empty sector with correct EDC/ECC
};

/// Builds the stand-in for a raw sector of `mode`, scrambled if that mode is held so. For audio it is silence.
/// `submode` goes into the subheader of a regenerated XA sector, whose EDC/ECC is that of Form 1 whatever it says.
void SynthesizeSector(RawSector sector, const SectorModeInfo& mode, std::int64_t lba, MissingSector variant,
                      std::uint8_t submode = 0);

} // namespace drive
