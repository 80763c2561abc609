#pragma once

#include "drive/cd/Address.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// The raw CD-ROM sector of ECMA-130 and CD-ROM XA:
//
//                 0      12       16          24                        2064  2072  2076       2248       2352
//   Mode 1        | sync | header | user data                           | EDC | 0   | P parity | Q parity |
//   Mode 2 Form 1 | sync | header | subheader | user data                     | EDC | P parity | Q parity |
//   Mode 2 Form 2 | sync | header | subheader | user data                                         | spare |
//   Mode 2        | sync | header | user data                                                             |

namespace drive {

constexpr std::size_t kRawSectorSize = 2352;
constexpr std::size_t kHeaderOffset = 12;
constexpr std::size_t kHeaderSize = 4;
constexpr std::size_t kSubheaderOffset = 16;
constexpr std::size_t kSubheaderSize = 8;

/// Where the user data of Mode 1 and formless Mode 2 begins.
constexpr std::size_t kDataOffset = 16;
/// Where the user data of both XA forms begins.
constexpr std::size_t kXADataOffset = 24;

/// The user data of Mode 1, of Form 1 and of every DVD sector.
constexpr std::size_t kUserDataSize = 2048;
constexpr std::size_t kForm2DataSize = 2324;
constexpr std::size_t kMode2DataSize = 2336;

using RawSector = std::span<std::uint8_t, kRawSectorSize>;

/// The last byte of a header. Audio has no header.
enum class HeaderMode : std::uint8_t
{
    None = 0,
    Mode1 = 1,
    Mode2 = 2
};

enum class XAForm : std::uint8_t
{
    Form1 = 1,
    Form2 = 2
};

/// File, channel, sub-mode and coding, twice over.
using Subheader = std::array<std::uint8_t, kSubheaderSize>;

constexpr std::size_t kSubmodeOffset = 2;
constexpr std::uint8_t kSubmodeEndOfRecord = 0x01;
constexpr std::uint8_t kSubmodeData = 0x08;
constexpr std::uint8_t kSubmodeForm2 = 0x20;

constexpr Subheader MakeSubheader(std::uint8_t submode)
{
    return {0, 0, submode, 0, 0, 0, submode, 0};
}

/// The first `Size` bytes of sector `index` in a buffer that holds one every `stride` bytes.
template <std::size_t Size = kRawSectorSize, typename Byte, std::size_t Extent>
constexpr std::span<Byte, Size> SectorAt(std::span<Byte, Extent> buffer, std::size_t index, std::size_t stride = Size)
{
    return buffer.subspan(index * stride).template first<Size>();
}

/// Copies `source` to the start of `target`. The two may overlap.
void MoveBytes(std::span<const std::uint8_t> source, std::span<std::uint8_t> target);

void WriteSync(RawSector sector);
void WriteHeader(std::span<std::uint8_t, kHeaderSize> header, Msf bcdAddress, HeaderMode mode);
void WriteSyncAndHeader(RawSector sector, Msf bcdAddress, HeaderMode mode);

// The builders yield a complete, unscrambled sector. Their input may lie inside the sector; user data that is too short
// for it is filled up with zeros, so an empty span builds an empty sector.

void BuildMode1Sector(std::span<const std::uint8_t> userData, RawSector sector, Msf bcdAddress);

/// Formless Mode 2, which has neither EDC nor parity.
void BuildMode2Sector(std::span<const std::uint8_t> userData, RawSector sector, Msf bcdAddress);

/// Form 2 gets no EDC: its spare field is zero.
void BuildMode2XASector(std::span<const std::uint8_t> userData, Subheader subheader, RawSector sector, Msf bcdAddress,
                        XAForm form);

} // namespace drive
