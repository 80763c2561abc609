#include "drive/cd/Sector.h"

#include "drive/cd/ECC.h"

#include <algorithm>
#include <cstring>

namespace drive {
namespace {

constexpr std::array<std::uint8_t, kHeaderOffset> kSync = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                           0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};

/// Puts at most `size` bytes of user data at `offset` and clears the rest of the sector behind them.
void PlaceUserData(std::span<const std::uint8_t> userData, RawSector sector, std::size_t offset, std::size_t size)
{
    const auto data = userData.first(std::min(size, userData.size()));
    MoveBytes(data, sector.subspan(offset));
    std::ranges::fill(sector.subspan(offset + data.size()), std::uint8_t{0});
}

} // namespace

void MoveBytes(std::span<const std::uint8_t> source, std::span<std::uint8_t> target)
{
    if (const auto size = std::min(source.size(), target.size()); size > 0)
        std::memmove(target.data(), source.data(), size);
}

void WriteSync(RawSector sector)
{
    std::ranges::copy(kSync, sector.begin());
}

void WriteHeader(std::span<std::uint8_t, kHeaderSize> header, Msf bcdAddress, HeaderMode mode)
{
    header[0] = bcdAddress.minute;
    header[1] = bcdAddress.second;
    header[2] = bcdAddress.frame;
    header[3] = static_cast<std::uint8_t>(mode);
}

void WriteSyncAndHeader(RawSector sector, Msf bcdAddress, HeaderMode mode)
{
    WriteSync(sector);
    WriteHeader(sector.subspan<kHeaderOffset, kHeaderSize>(), bcdAddress, mode);
}

void BuildMode1Sector(std::span<const std::uint8_t> userData, RawSector sector, Msf bcdAddress)
{
    PlaceUserData(userData, sector, kDataOffset, kUserDataSize);
    WriteSyncAndHeader(sector, bcdAddress, HeaderMode::Mode1);
    FinishSectorEdcEcc(sector, HeaderMode::Mode1);
}

void BuildMode2Sector(std::span<const std::uint8_t> userData, RawSector sector, Msf bcdAddress)
{
    PlaceUserData(userData, sector, kDataOffset, kMode2DataSize);
    WriteSyncAndHeader(sector, bcdAddress, HeaderMode::Mode2);
}

void BuildMode2XASector(std::span<const std::uint8_t> userData, Subheader subheader, RawSector sector, Msf bcdAddress,
                        XAForm form)
{
    PlaceUserData(userData, sector, kXADataOffset, form == XAForm::Form1 ? kUserDataSize : kForm2DataSize);
    WriteSyncAndHeader(sector, bcdAddress, HeaderMode::Mode2);
    MoveBytes(subheader, sector.subspan<kSubheaderOffset>());
    if (form == XAForm::Form1)
        FinishSectorEdcEcc(sector, HeaderMode::Mode2);
}

} // namespace drive
