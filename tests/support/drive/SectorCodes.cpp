#include "tests/support/drive/SectorCodes.h"

#include <algorithm>

namespace support {
namespace {

constexpr int kFramesPerSecond = 75;
constexpr int kFramesPerMinute = 60 * kFramesPerSecond;
constexpr int kFirstAddress = -150;
constexpr int kClockWrap = 100 * kFramesPerMinute;

constexpr std::array<std::uint8_t, 12> kSync = {0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0};
constexpr std::size_t kHeader = 12;
constexpr std::size_t kModeByte = 15;
constexpr std::size_t kBody = 16;
constexpr std::size_t kMode1Edc = 2064;
constexpr std::size_t kForm1Edc = 2072;
constexpr std::size_t kEdcBytes = 4;

constexpr std::uint8_t kPBit = 0x80;
constexpr std::uint8_t kQBit = 0x40;

/// (x^16 + x^15 + x^2 + 1)(x^16 + x^2 + x + 1), multiplied out.
constexpr std::uint64_t kEdcGenerator = [] {
    constexpr std::uint64_t first = 1 << 16 | 1 << 15 | 1 << 2 | 1;
    return first << 16 ^ first << 2 ^ first << 1 ^ first;
}();

/// Long division, least significant bit of each byte first.
std::uint32_t edcRemainder(ByteView bytes)
{
    std::uint64_t remainder = 0;
    for (const std::uint8_t byte : bytes) {
        for (int bit = 0; bit < 8; ++bit) {
            remainder = remainder << 1 | (byte >> bit & 1U);
            remainder ^= (remainder >> 32) * kEdcGenerator;
        }
    }
    return static_cast<std::uint32_t>(remainder);
}

/// Long division by x^16 + x^12 + x^5 + 1, most significant bit first.
std::uint32_t qRemainder(ByteView bytes)
{
    std::uint32_t remainder = 0;
    for (const std::uint8_t byte : bytes) {
        for (int bit = 7; bit >= 0; --bit) {
            remainder = remainder << 1 | (byte >> bit & 1U);
            remainder ^= (remainder >> 16) * 0x11021;
        }
    }
    return remainder;
}

/// The bytes that the EDC of a sector covers, and the EDC.
template <typename Byte>
std::span<Byte> edcCodeword(std::span<Byte> sector)
{
    return sector[kModeByte] == 1 ? sector.first(kMode1Edc + kEdcBytes)
                                  : sector.first(kForm1Edc + kEdcBytes).subspan(kBody);
}

unsigned timesAlpha(unsigned symbol)
{
    return symbol << 1 ^ (symbol >> 7) * 0x11D;
}

/// The sector offsets of a Reed-Solomon codeword's symbols; the last two are its parity.
using Codeword = std::vector<std::size_t>;

/// The 86 P codewords, then the 52 Q codewords.
const std::vector<Codeword>& codewords()
{
    static const auto all = [] {
        std::vector<Codeword> list;
        const auto add = [&list](const std::vector<std::size_t>& words) {
            for (const std::size_t plane : {0U, 1U}) {
                Codeword& codeword = list.emplace_back();
                for (const std::size_t word : words)
                    codeword.push_back(kHeader + 2 * word + plane);
            }
        };
        for (std::size_t n = 0; n < 43; ++n) {
            std::vector<std::size_t> words;
            for (std::size_t m = 0; m < 26; ++m)
                words.push_back(43 * m + n);
            add(words);
        }
        for (std::size_t n = 0; n < 26; ++n) {
            std::vector<std::size_t> words;
            for (std::size_t m = 0; m < 43; ++m)
                words.push_back((44 * m + 43 * n) % 1118);
            words.insert(words.end(), {1118 + n, 1144 + n});
            add(words);
        }
        return list;
    }();
    return all;
}

/// Parity as the remainder of a division by the generator (x + 1)(x + alpha) = x^2 + (alpha + 1)x + alpha.
void addParity(Bytes& sector)
{
    for (const Codeword& codeword : codewords()) {
        unsigned high = 0;
        unsigned low = 0;
        for (const std::size_t offset : std::span(codeword).first(codeword.size() - 2)) {
            const unsigned feedback = sector[offset] ^ high;
            high = low ^ timesAlpha(feedback) ^ feedback;
            low = timesAlpha(feedback);
        }
        sector[codeword[codeword.size() - 2]] = static_cast<std::uint8_t>(high);
        sector[codeword.back()] = static_cast<std::uint8_t>(low);
    }
}

void addEdc(Bytes& sector)
{
    const auto codeword = edcCodeword(std::span(sector));
    const std::uint32_t remainder = edcRemainder(codeword);
    for (std::size_t bit = 0; bit < 32; ++bit)
        codeword.last(kEdcBytes)[bit / 8] |= static_cast<std::uint8_t>((remainder >> (31 - bit) & 1) << bit % 8);
}

Bytes withoutHeader(ByteView sector)
{
    Bytes copy(sector.begin(), sector.end());
    writeField(copy, kHeader, 4, 0);
    return copy;
}

Bytes channelOf(ByteView symbols, std::uint8_t channel)
{
    Bytes bytes(kSubchannelBytes / 8);
    for (std::size_t i = 0; i < kSubchannelBytes; ++i)
        bytes[i / 8] = static_cast<std::uint8_t>(bytes[i / 8] << 1 | ((symbols[i] & channel) != 0 ? 1 : 0));
    return bytes;
}

} // namespace

std::uint8_t toBcd(int value)
{
    return static_cast<std::uint8_t>(value / 10 * 16 + value % 10);
}

int fromBcd(std::uint8_t bcd)
{
    return bcd / 16 * 10 + bcd % 16;
}

Time timeOf(int lba)
{
    const int frames = lba - kFirstAddress + (lba < kFirstAddress ? kClockWrap : 0);
    return {static_cast<std::uint8_t>(frames / kFramesPerMinute),
            static_cast<std::uint8_t>(frames % kFramesPerMinute / kFramesPerSecond),
            static_cast<std::uint8_t>(frames % kFramesPerSecond)};
}

Time bcdTimeOf(int lba)
{
    const Time time = timeOf(lba);
    return {toBcd(time[0]), toBcd(time[1]), toBcd(time[2])};
}

int addressOf(ByteView time)
{
    return time[0] * kFramesPerMinute + time[1] * kFramesPerSecond + time[2] + kFirstAddress;
}

int addressOfBcd(ByteView time)
{
    return fromBcd(time[0]) * kFramesPerMinute + fromBcd(time[1]) * kFramesPerSecond + fromBcd(time[2]) + kFirstAddress;
}

SectorType typeOfSector(ByteView sector)
{
    if (!std::ranges::equal(sector.first(kSync.size()), kSync))
        return SectorType::Audio;
    if (sector[kModeByte] != 2)
        return SectorType::Mode1;
    if (readField(sector, kBody, 4) != readField(sector, kBody + 4, 4))
        return SectorType::Formless;
    return (sector[kBody + 2] & 0x20) != 0 ? SectorType::Form2 : SectorType::Form1;
}

bool hasValidEdc(ByteView sector)
{
    return edcRemainder(edcCodeword(sector)) == 0;
}

bool hasValidParity(ByteView sector)
{
    return std::ranges::all_of(codewords(), [sector](const Codeword& codeword) {
        unsigned atOne = 0;
        unsigned atAlpha = 0;
        for (const std::size_t offset : codeword) {
            atOne ^= sector[offset];
            atAlpha = timesAlpha(atAlpha) ^ sector[offset];
        }
        return atOne == 0 && atAlpha == 0;
    });
}

std::string sectorFault(ByteView sector, int lba)
{
    const SectorType type = typeOfSector(sector);
    if (type == SectorType::Audio)
        return "no sync";
    if (!std::ranges::equal(sector.subspan(kHeader, 3), bcdTimeOf(lba)))
        return "wrong address";
    if (sector[kModeByte] != 1 && sector[kModeByte] != 2)
        return "unknown mode";
    if (type == SectorType::Formless || type == SectorType::Form2)
        return {};
    if (!hasValidEdc(sector))
        return "wrong EDC";
    if (type == SectorType::Form1)
        return hasValidParity(withoutHeader(sector)) ? "" : "wrong parity";
    if (std::ranges::count(sector.subspan(kMode1Edc + kEdcBytes, 8), 0) != 8)
        return "intermediate field not zero";
    return hasValidParity(sector) ? "" : "wrong parity";
}

bool hasValidQCrc(ByteView q)
{
    Bytes frame(q.begin(), q.begin() + 12);
    writeField(frame, 10, 2, ~readField(frame, 10, 2));
    return qRemainder(frame) == 0;
}

Bytes scrambled(ByteView sector)
{
    // The sequence as a recurrence: it starts with a one and fourteen zeros, then s[n] = s[n - 15] + s[n - 14].
    static const Bytes sequence = [] {
        Bytes bits((kSectorBytes - kHeader) * 8);
        Bytes bytes(kSectorBytes);
        for (std::size_t n = 0; n < bits.size(); ++n) {
            bits[n] = static_cast<std::uint8_t>(n < 15 ? (n == 0 ? 1 : 0) : bits[n - 15] ^ bits[n - 14]);
            bytes[kHeader + n / 8] |= static_cast<std::uint8_t>(bits[n] << n % 8);
        }
        return bytes;
    }();

    Bytes result(sector.begin(), sector.end());
    for (std::size_t i = 0; i < kSectorBytes; ++i)
        result[i] ^= sequence[i];
    return result;
}

Bytes pChannelOf(ByteView symbols)
{
    return channelOf(symbols, kPBit);
}

Bytes qChannelOf(ByteView symbols)
{
    return channelOf(symbols, kQBit);
}

Bytes rToWChannelsOf(ByteView symbols)
{
    Bytes bytes(symbols.size() / 4 * 3);
    for (std::size_t group = 0; group < symbols.size() / 4; ++group) {
        std::int64_t bits = 0;
        for (const std::uint8_t symbol : symbols.subspan(group * 4, 4))
            bits = bits << 6 | (symbol & 0x3F);
        writeField(bytes, group * 3, 3, bits);
    }
    return bytes;
}

Bytes encodeSector(SectorType type, int lba, ByteView body)
{
    const bool isProtected = type == SectorType::Mode1 || type == SectorType::Form1;
    const std::size_t bodyEnd = !isProtected ? kSectorBytes : type == SectorType::Mode1 ? kMode1Edc : kForm1Edc;

    Bytes sector(kSync.begin(), kSync.end());
    append(sector, bcdTimeOf(lba));
    sector.push_back(type == SectorType::Mode1 ? 1 : 2);
    append(sector, body.first(std::min(body.size(), bodyEnd - kBody)));
    sector.resize(kSectorBytes);
    if (!isProtected)
        return sector;

    addEdc(sector);
    const std::uint32_t header = readField(sector, kHeader, 4);
    if (type == SectorType::Form1)
        writeField(sector, kHeader, 4, 0);
    addParity(sector);
    writeField(sector, kHeader, 4, header);
    return sector;
}

Bytes withQCrc(ByteView q)
{
    Bytes frame(q.begin(), q.begin() + 10);
    frame.resize(12);
    writeField(frame, 10, 2, ~qRemainder(frame));
    return frame;
}

Bytes interleave(ByteView q, bool p)
{
    Bytes symbols(kSubchannelBytes, p ? kPBit : 0);
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        if ((q[i / 8] >> (7 - i % 8) & 1) != 0)
            symbols[i] |= kQBit;
    }
    return symbols;
}

} // namespace support
