#include "drive/device/recorder/SectorBatch.h"

#include "drive/cd/ECC.h"
#include "drive/cd/SectorModes.h"
#include "drive/device/Boundary.h"

namespace drive {
namespace {

using enum TSectorMode;

constexpr std::uint32_t kCookedModes = SectorModeMask(Mode1, Mode2Form1, Mode2Form1Subheader, Mode2Mixed);

/// `given` may lie inside `sector`.
void BuildRawSector(TSectorMode mode, ConstByteSpan given, RawSector sector, Msf address)
{
    if (mode == Mode1) {
        BuildMode1Sector(given, sector, address);
    } else if (mode == Mode2Form1) {
        BuildMode2XASector(given, MakeSubheader(kSubmodeData), sector, address, XAForm::Form1);
    } else if (mode == Mode2Form1Subheader) {
        Subheader subheader;
        MoveBytes(given, subheader);
        BuildMode2XASector(given.subspan(kSubheaderSize), subheader, sector, address, XAForm::Form1);
    } else if (mode == Mode2Mixed) {
        BuildMode2Sector(given, sector, address);
    }
}

} // namespace

ByteSpan SectorBatch::Built(SectorSizes sizes) const
{
    if (sizes.host == sizes.sent)
        return bytes;
    return HostSectors(bytes.data(), static_cast<std::int32_t>(Count(sizes.host)), sizes.sent);
}

void RespaceSectors(const SectorBatch& batch, SectorSizes sizes, std::size_t skip)
{
    const std::size_t count = batch.Count(sizes.host);
    const ByteSpan built = batch.Built(sizes);
    for (std::size_t step = 0; step < count; ++step) {
        // Growing sectors are moved from the last one back, so that none is overwritten before it has moved.
        const std::size_t i = sizes.sent > sizes.host ? count - 1 - step : step;
        MoveBytes(batch.bytes.subspan(i * sizes.host + skip, sizes.host - skip),
                  built.subspan(i * sizes.sent, sizes.sent));
    }
}

void AddSubheaders(const SectorBatch& batch, std::uint8_t submode)
{
    const ByteSpan built = batch.Built({kUserDataSize, kMode2DataSize});
    for (std::size_t i = batch.Count(kUserDataSize); i-- > 0;) {
        const auto sector = SectorAt<kMode2DataSize>(built, i);
        MoveBytes(SectorAt<kUserDataSize>(batch.bytes, i), sector.subspan<kSubheaderSize>());
        MoveBytes(MakeSubheader(submode), sector);
    }
}

void DescrambleHeldSectors(const SectorBatch& batch)
{
    const SectorModeInfo* info = FindSectorMode(batch.mode);
    if (!info || !info->IsHeldScrambled())
        return;
    for (std::size_t i = 0; i < batch.Count(info->Size()); ++i)
        ScrambleSector(SectorAt(batch.bytes, i, info->Size()));
}

ByteSpan BuildScrambledRawSectors(const SectorBatch& batch)
{
    if ((SectorModeBit(batch.mode) & (kCookedModes | kRawDataModes)) == 0)
        return {};

    const SectorSizes sizes = ScrambledRawSizes(batch.mode);
    const std::size_t count = batch.Count(sizes.host);
    const ByteSpan built = batch.Built(sizes).first(count * kRawSectorSize);
    for (std::size_t i = count; i-- > 0;) {
        const RawSector sector = SectorAt(built, i);
        const Msf address = LBAToBCDMSF(batch.lba + static_cast<std::int64_t>(i));
        BuildRawSector(batch.mode, batch.bytes.subspan(i * sizes.host, sizes.host), sector, address);
        ScrambleSector(sector);
    }
    return built;
}

SectorSizes ScrambledRawSizes(TSectorMode mode)
{
    return {(SectorModeBit(mode) & kCookedModes) != 0 ? InfoOf(mode).Size() : kRawSectorSize, kRawSectorSize};
}

} // namespace drive
