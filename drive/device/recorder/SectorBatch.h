#pragma once

#include "drive/api/RecorderRecords.h"
#include "drive/scsi/Fields.h"

namespace drive {

constexpr std::uint32_t kRawDataModes = SectorModeMask(TSectorMode::Mode1Raw, TSectorMode::Mode2Raw);

/// Bytes per sector as the host hands it over, and as it goes to the drive.
struct SectorSizes
{
    std::size_t host;
    std::size_t sent;
};

/// The sectors that a host hands to a sector builder and then, with the same byte count, to a sector writer.
struct SectorBatch
{
    std::int32_t lba = 0;
    TSectorMode mode{}; ///< any byte
    ByteSpan bytes;
    const TSectorStatus* statuses = nullptr;

    std::size_t Count(std::size_t sectorSize) const { return bytes.size() / sectorSize; }
    SectorStatus StatusOf(std::size_t sector) const
    {
        return statuses ? statuses[sector].Status : SectorStatus::Present;
    }

    /// The host's buffer as it is once built. It reaches beyond `bytes` when sectors grow: the host leaves room for
    /// that.
    ByteSpan Built(SectorSizes sizes) const;
};

/// A call of a sector writer.
struct WriteRequest
{
    SectorBatch sectors;
    void* event;
    SRB_ExecSCSICmd& srb;
    bool lastBlock;
};

// What sector builders are made of. All work in place, and allocate nothing.

/// Moves the sectors closer together, cutting each short, or further apart, leaving the bytes between them as they are.
/// The first `skip` bytes of each are dropped.
void RespaceSectors(const SectorBatch& batch, SectorSizes sizes, std::size_t skip = 0);

/// Spreads 2048-byte sectors to 2336 bytes, and puts a subheader with this sub-mode ahead of each.
void AddSubheaders(const SectorBatch& batch, std::uint8_t submode);

/// Takes the scrambling off sectors of the modes that the host holds scrambled, for a drive whose encoder scrambles
/// what it is given. Any other mode is left alone.
void DescrambleHeldSectors(const SectorBatch& batch);

/// Makes scrambled raw sectors of Mode1, Mode2Form1, Mode2Form1Subheader, Mode2Mixed and the two raw data modes, and
/// yields them. Any other mode is left alone and yields nothing.
ByteSpan BuildScrambledRawSectors(const SectorBatch& batch);

/// The sizes that go with `BuildScrambledRawSectors`.
SectorSizes ScrambledRawSizes(TSectorMode mode);

} // namespace drive
