#pragma once

#include "tests/support/drive/Scsi.h"

#include <array>
#include <string>

// ECMA-130 done the slow, literal way, apart from the library's own arithmetic: the checks that judge what the library
// builds, and the encoder of the simulated drive.

namespace support {

constexpr std::size_t kSectorBytes = 2352;
constexpr std::size_t kUserBytes = 2048;
constexpr std::size_t kFormattedQBytes = 16;
constexpr std::size_t kSubchannelBytes = 96;

enum class SectorType
{
    Audio,
    Mode1,
    Formless,
    Form1,
    Form2
};

/// Minute, second and frame.
using Time = std::array<std::uint8_t, 3>;

std::uint8_t toBcd(int value);
int fromBcd(std::uint8_t bcd);

/// The binary time of an address. Addresses in the first lead-in count up to 100:00:00.
Time timeOf(int lba);
Time bcdTimeOf(int lba);
/// The address of the three bytes that `time` begins with.
int addressOf(ByteView time);
int addressOfBcd(ByteView time);

// ---- Checks. Sectors are unscrambled and may have a sub-channel behind them.

/// What a reader takes the sector for. Without a sync it is audio; Mode 2 is XA when its two subheaders agree.
SectorType typeOfSector(ByteView sector);

/// Whether the EDC polynomial divides the covered bytes and their EDC.
bool hasValidEdc(ByteView sector);

/// Whether every P and Q syndrome is zero, the header taken as it stands.
bool hasValidParity(ByteView sector);

/// What is wrong with the data sector at `lba`: sync, address, EDC or parity, as its type has them. Empty if nothing.
std::string sectorFault(ByteView sector, int lba);

/// Whether the twelve Q bytes that `q` begins with, their CRC inverted, leave no remainder.
bool hasValidQCrc(ByteView q);

/// The sector with the scrambler's sequence added or, which is the same, taken off. What follows it is kept.
Bytes scrambled(ByteView sector);

/// The twelve bytes that one channel carries in 96 interleaved symbols.
Bytes pChannelOf(ByteView symbols);
Bytes qChannelOf(ByteView symbols);

/// The bytes that the R to W channels carry, three in every four symbols.
Bytes rToWChannelsOf(ByteView symbols);

// ---- Encoding

/// A data sector whose bytes behind the header begin with `body`, with the EDC and parity of its type.
Bytes encodeSector(SectorType type, int lba, ByteView body);

/// Ten Q bytes followed by their CRC.
Bytes withQCrc(ByteView q);

/// The 96 symbols that carry twelve Q bytes and a steady P.
Bytes interleave(ByteView q, bool p);

} // namespace support
