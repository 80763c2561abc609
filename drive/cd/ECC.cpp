#include "drive/cd/ECC.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace drive {
namespace {

static_assert(std::endian::native == std::endian::little, "the EDC is loaded and stored as whole words");

template <typename Value>
Value Load(const std::uint8_t* from)
{
    Value value;
    std::memcpy(&value, from, sizeof value);
    return value;
}

template <typename Value>
void Store(std::uint8_t* to, Value value)
{
    std::memcpy(to, &value, sizeof value);
}

/// Sixteen bytes worked on side by side: one SSE2 register.
using Lanes = std::uint8_t __attribute__((vector_size(16)));

// ---- Error detection: a 32-bit CRC, eight bytes per step

/// (x^16 + x^15 + x^2 + 1)(x^16 + x^2 + x + 1), least significant bit first.
constexpr std::uint32_t kEdcPolynomial = 0xD8018001;
constexpr std::size_t kEdcStep = 8;

/// Entry [n][b] is the CRC of byte b followed by n zero bytes.
constexpr auto kEdcTables = [] {
    std::array<std::array<std::uint32_t, 256>, kEdcStep> tables{};
    for (std::uint32_t byte = 0; byte < 256; ++byte) {
        std::uint32_t crc = byte;
        for (auto& table : tables) {
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ ((crc & 1) != 0 ? kEdcPolynomial : 0);
            table[byte] = crc;
        }
    }
    return tables;
}();

/// What the four bytes of `word` add to the CRC when `Following` bytes come after them in their step.
template <std::size_t Following>
std::uint32_t EdcOfWord(std::uint32_t word)
{
    return kEdcTables[Following + 3][word & 0xFF] ^ kEdcTables[Following + 2][word >> 8 & 0xFF] ^
           kEdcTables[Following + 1][word >> 16 & 0xFF] ^ kEdcTables[Following][word >> 24];
}

/// Stores the EDC of the bytes from `Begin` to `End` right behind them.
template <std::size_t Begin, std::size_t End>
void StoreEdc(RawSector sector)
{
    static_assert((End - Begin) % kEdcStep == 0);
    std::uint32_t crc = 0;
    for (std::size_t at = Begin; at < End; at += kEdcStep)
        crc = EdcOfWord<0>(Load<std::uint32_t>(&sector[at + 4])) ^ EdcOfWord<4>(Load<std::uint32_t>(&sector[at]) ^ crc);
    Store(&sector[End], crc);
}

// ---- Error correction: a Reed-Solomon product code over GF(2^8)
//
// From the header on, the sector is a matrix of 16-bit words, 43 to a row, whose high and low bytes are coded apart.
// Each column of the first 24 rows gets two words of P parity, which make rows 24 and 25. Each of the 26 diagonals
// through all those rows then gets two words of Q parity.

constexpr std::size_t kWordSize = 2;
constexpr std::size_t kColumns = 43;
constexpr std::size_t kDataRows = 24;
constexpr std::size_t kRows = 26;
constexpr std::size_t kDiagonals = kRows;
constexpr std::size_t kRowSize = kColumns * kWordSize;
constexpr std::size_t kPParityOffset = kHeaderOffset + kDataRows * kRowSize;
constexpr std::size_t kQParityOffset = kHeaderOffset + kRows * kRowSize;

/// x^8 + x^4 + x^3 + x^2 + 1 without its leading term.
constexpr std::uint8_t kFieldPolynomial = 0x1D;

Lanes TimesAlpha(Lanes x)
{
    return (x + x) ^ (std::bit_cast<Lanes>(x > 0x7F) & kFieldPolynomial);
}

constexpr auto kOverAlphaPlusOne = [] {
    std::array<std::uint8_t, 256> quotients{};
    for (unsigned x = 0; x < quotients.size(); ++x) {
        const auto timesAlpha = static_cast<std::uint8_t>(x << 1 ^ (x > 0x7F ? kFieldPolynomial : 0U));
        quotients[timesAlpha ^ x] = static_cast<std::uint8_t>(x);
    }
    return quotients;
}();

/// Codes every byte column of `Height` rows of `Width` bytes, sixteen columns at a time, into two rows of `parity`.
///
/// The parity symbols p and q of a column make both its plain sum and its sum weighted by falling powers of alpha
/// vanish. With those sums taken over the data alone, that is p = (weighted + sum) / (alpha + 1) and q = p + sum.
template <std::size_t Width, std::size_t Height>
void EncodeColumns(const std::uint8_t* rows, std::uint8_t* parity)
{
    for (std::size_t next = 0; next < Width; next += sizeof(Lanes)) {
        // The last group steps back over columns already done, so that it stays inside the row.
        const std::size_t column = std::min(next, Width - sizeof(Lanes));
        Lanes sum{};
        Lanes weighted{};
        for (std::size_t row = 0; row < Height; ++row) {
            const auto symbols = Load<Lanes>(rows + row * Width + column);
            sum ^= symbols;
            weighted = TimesAlpha(weighted ^ symbols);
        }
        Store(parity + column, TimesAlpha(weighted) ^ sum);
        Store(parity + Width + column, sum);
    }
    for (std::size_t column = 0; column < Width; ++column) {
        parity[column] = kOverAlphaPlusOne[parity[column]];
        parity[Width + column] ^= parity[column];
    }
}

/// Where each word of each diagonal lies in the sector, in the order that makes the diagonals columns.
constexpr auto kDiagonalOffsets = [] {
    std::array<std::uint16_t, kColumns * kDiagonals> offsets{};
    for (std::size_t column = 0; column < kColumns; ++column) {
        for (std::size_t diagonal = 0; diagonal < kDiagonals; ++diagonal) {
            const std::size_t row = (diagonal + column) % kRows;
            offsets[column * kDiagonals + diagonal] =
                static_cast<std::uint16_t>(kHeaderOffset + row * kRowSize + column * kWordSize);
        }
    }
    return offsets;
}();

// ---- Scrambling

/// The output of a 15-bit shift register with feedback x^15 + x + 1, preset to 1. It leaves the sync alone.
constexpr auto kScrambler = [] {
    std::array<std::uint8_t, kRawSectorSize> sequence{};
    unsigned shifter = 1;
    for (std::size_t at = kHeaderOffset; at < sequence.size(); ++at) {
        sequence[at] = static_cast<std::uint8_t>(shifter);
        for (int bit = 0; bit < 8; ++bit)
            shifter = shifter >> 1 | ((shifter ^ shifter >> 1) & 1) << 14;
    }
    return sequence;
}();

} // namespace

void ComputeEdcMode1(RawSector sector)
{
    StoreEdc<0, kDataOffset + kUserDataSize>(sector);
}

void ComputeEdcMode2Form1(RawSector sector)
{
    StoreEdc<kSubheaderOffset, kXADataOffset + kUserDataSize>(sector);
}

void ComputeEccPQ(RawSector sector)
{
    EncodeColumns<kRowSize, kDataRows>(&sector[kHeaderOffset], &sector[kPParityOffset]);

    std::array<std::uint8_t, kDiagonalOffsets.size() * kWordSize> diagonals;
    for (std::size_t word = 0; word < kDiagonalOffsets.size(); ++word)
        std::memcpy(&diagonals[word * kWordSize], &sector[kDiagonalOffsets[word]], kWordSize);
    EncodeColumns<kDiagonals * kWordSize, kColumns>(diagonals.data(), &sector[kQParityOffset]);
}

void FinishSectorEdcEcc(RawSector sector, HeaderMode kind)
{
    if (kind == HeaderMode::Mode2) {
        ComputeEdcMode2Form1(sector);
        // XA parity leaves the address out, so a sector can move without being encoded again.
        const auto header = Load<std::uint32_t>(&sector[kHeaderOffset]);
        Store(&sector[kHeaderOffset], std::uint32_t{0});
        ComputeEccPQ(sector);
        Store(&sector[kHeaderOffset], header);
        return;
    }
    if (kind == HeaderMode::Mode1)
        ComputeEdcMode1(sector);
    ComputeEccPQ(sector);
}

void ScrambleSector(RawSector sector)
{
    static_assert(kRawSectorSize % sizeof(Lanes) == 0);
    for (std::size_t at = 0; at < kRawSectorSize; at += sizeof(Lanes))
        Store(&sector[at], Load<Lanes>(&sector[at]) ^ Load<Lanes>(&kScrambler[at]));
}

} // namespace drive
