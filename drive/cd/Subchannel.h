#pragma once

#include "drive/cd/SectorModes.h"

// The sub-channel comes in two forms behind a raw sector. The PQ block holds the twelve Q bytes, three zeros and a flag
// for the P channel. The P-W block holds 96 symbols with P in bit 7, Q in bit 6 and R to W below.

namespace drive {

/// Ten bytes of data and their CRC.
constexpr std::size_t kQSize = 12;
constexpr std::size_t kQDataSize = 10;
constexpr std::size_t kPFlagOffset = 15;
constexpr std::uint8_t kPFlagSet = 0x80;

/// What a Q frame tells: the low nibble of its first byte.
constexpr std::uint8_t kAdrPosition = 1;
constexpr std::uint8_t kAdrCatalogue = 2;
constexpr std::uint8_t kAdrIsrc = 3;
constexpr std::uint8_t kAdrSession = 5;

// The control bits of a track
constexpr std::uint8_t kControlPreEmphasis = 0x01;
constexpr std::uint8_t kControlCopyPermitted = 0x02;
constexpr std::uint8_t kControlData = 0x04;

constexpr std::uint8_t kLeadOutTrack = 0xAA;

// The points of a lead-in that are no track
constexpr std::uint8_t kPointFirstTrack = 0xA0;
constexpr std::uint8_t kPointLastTrack = 0xA1;
constexpr std::uint8_t kPointLeadOut = 0xA2;
constexpr std::uint8_t kPointNextSession = 0xB0;
constexpr std::uint8_t kPointMedium = 0xC0;
constexpr std::uint8_t kPointRewritable = 0xC1;

using QBytes = std::array<std::uint8_t, kQSize>;
using PQBlock = std::span<std::uint8_t, kPQBlockSize>;
using PWBlock = std::span<std::uint8_t, kPWBlockSize>;

/// The data bytes of a Q frame as they are stored, which on the disc is BCD. In the lead-in `index` is POINT,
/// `relative` the running time and `absolute` PMIN, PSEC and PFRAME.
struct QFrame
{
    std::uint8_t controlAdr = 0;
    std::uint8_t track = 0;
    std::uint8_t index = 0;
    Msf relative{};
    std::uint8_t zero = 0;
    Msf absolute{};

    constexpr std::uint8_t Adr() const { return controlAdr & 0x0F; }
};

constexpr std::uint8_t ControlAdr(std::uint8_t control, std::uint8_t adr = kAdrPosition)
{
    return static_cast<std::uint8_t>(control << 4 | adr);
}

/// The block behind the raw sector that `sector` begins with.
constexpr PQBlock PQBlockOf(std::span<std::uint8_t> sector)
{
    return sector.subspan<kRawSectorSize, kPQBlockSize>();
}

constexpr PWBlock PWBlockOf(std::span<std::uint8_t> sector)
{
    return sector.subspan<kRawSectorSize, kPWBlockSize>();
}

/// The CRC with polynomial x^16 + x^12 + x^5 + 1, preset 0. Q frames and CD-Text packs store its complement.
std::uint16_t CalcSubQCrc(std::span<const std::uint8_t> data);

// These four take twelve Q bytes, or a PQ block, which begins with them.

QFrame LoadQFrame(std::span<const std::uint8_t> q);
/// Leaves the CRC bytes as they are.
void StoreQFrame(std::span<std::uint8_t> q, const QFrame& frame);
void StoreSubQCrc(std::span<std::uint8_t> q);
/// Whether the stored CRC is right, complemented or not: drives deliver it either way.
bool HasValidSubQCrc(std::span<const std::uint8_t> q);

/// A position frame in BCD as on the disc, from one whose numbers a drive converted to binary.
QFrame BcdFrameOf(QFrame binary);
/// Whether a Q frame that a drive delivered is the one on the disc, so that it tells anything: its CRC fits. A drive
/// that converts the numbers of a position to binary leaves the CRC of the disc, so such a frame is judged in BCD.
bool IsSoundQFrame(std::span<const std::uint8_t> q, bool positionInBinary);

/// Writes a whole PQ block: the frame, its CRC and the P flag.
void BuildQSubchannel(PQBlock block, const QFrame& frame, std::uint8_t pFlag);

// In-place conversions between a P-W block and the PQ block at its start. The raw forms differ only in the P flag.

/// P is set by any flag other than 0.
void ExpandPQToPW(PWBlock block);
/// P is bit 7 of the flag.
void ExpandPQToRawPW(PWBlock block);
/// The flag becomes 0x80 when the first symbol has P set.
void CompactPWToPQ(PWBlock block);
/// The flag becomes 1 when the eighth symbol has P set.
void CompactRawPWToPQ(PWBlock block);

QBytes ExtractQFromPW(std::span<const std::uint8_t, kPWBlockSize> block);
/// Leaves the other seven channels as they are.
void StoreQIntoPW(PWBlock block, const QBytes& q);

/// Copies a sector and converts its sub-channel. `target` has room for a P-W sector and may overlap `source`.
void ConvertSubchannel(TSectorMode sourceMode, std::span<const std::uint8_t> source, std::span<std::uint8_t> target,
                       TSectorMode targetMode);

/// Turns the `count` PQ sectors at the start of `buffer` into P-W sectors, for which it has room.
void ConvertPQToPWBuffer(std::size_t count, std::span<std::uint8_t> buffer);

/// ORs 96 of `symbols` into the sub-channel of each of the first `count` P-W sectors.
void OrSectorBuffers(std::span<std::uint8_t> sectors, std::span<const std::uint8_t> symbols, std::size_t count);

/// Spreads every three bytes over the R to W bits of four symbols. They are ORed in, so preset bits survive.
void ExpandSixBitSymbols(std::span<const std::uint8_t> source, std::span<std::uint8_t> symbols);

} // namespace drive
