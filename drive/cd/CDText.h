#pragma once

#include "drive/cd/SectorModes.h"

#include <vector>

namespace drive {

constexpr std::size_t kCDTextPackSize = 18;
constexpr std::size_t kSymbolsPerPack = 24;

/// The whole packs of a CD-Text block, which begins with a big-endian length and two more bytes. Null holds none.
std::span<const std::uint8_t> CDTextPacks(const std::uint8_t* block);

/// CD-Text as the lead-in carries it: the packs as R-W symbols, four to a sector, over and over.
class CDTextLeadIn
{
public:
    /// As many sectors as fit a transfer of 8 KB.
    static constexpr std::size_t kMaxSectors = 85;

    /// `packs` holds at least one pack.
    explicit CDTextLeadIn(std::span<const std::uint8_t> packs);

    /// The symbols of the next `sectors` sectors, of which kMaxSectors can be had at a time.
    std::span<const std::uint8_t> NextSectors(std::size_t sectors);

private:
    std::size_t NextLeadInOffset(std::size_t size);

    std::size_t patternLength;
    std::size_t ringPos = 0;

    /// The pattern, then its repetition for as far as a run that starts inside it can reach.
    std::vector<std::uint8_t> symbols;
};

} // namespace drive
