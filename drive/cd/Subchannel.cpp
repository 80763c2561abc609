#include "drive/cd/Subchannel.h"

#include <algorithm>
#include <cstring>

namespace drive {
namespace {

static_assert(sizeof(QFrame) == kQDataSize, "a QFrame is copied to and from its bytes");

constexpr std::uint8_t kPChannel = 0x80;
constexpr std::uint8_t kQChannel = 0x40;
constexpr std::uint8_t kRToWChannels = 0x3F;
constexpr std::size_t kSymbolsPerByte = 8;

/// One channel's bits are dealt over the symbols, most significant first.
constexpr std::uint8_t BitOfSymbol(std::size_t symbol)
{
    return static_cast<std::uint8_t>(0x80U >> symbol % kSymbolsPerByte);
}

QBytes GatherChannel(std::span<const std::uint8_t, kPWBlockSize> block, std::uint8_t channel)
{
    QBytes bytes{};
    for (std::size_t symbol = 0; symbol < block.size(); ++symbol) {
        if ((block[symbol] & channel) != 0)
            bytes[symbol / kSymbolsPerByte] |= BitOfSymbol(symbol);
    }
    return bytes;
}

void Expand(PWBlock block, bool pIsSet)
{
    QBytes q;
    MoveBytes(block.first<kQSize>(), q);
    std::ranges::fill(block, pIsSet ? kPChannel : std::uint8_t{0});
    StoreQIntoPW(block, q);
}

void Compact(PWBlock block, std::uint8_t pFlagMask)
{
    const QBytes p = GatherChannel(block, kPChannel);
    const QBytes q = ExtractQFromPW(block);
    std::ranges::fill(block.first<kPQBlockSize>(), std::uint8_t{0});
    MoveBytes(q, block);
    block[kPFlagOffset] = p.front() & pFlagMask;
}

} // namespace

std::uint16_t CalcSubQCrc(std::span<const std::uint8_t> data)
{
    std::uint16_t crc = 0;
    for (const std::uint8_t byte : data) {
        unsigned top = (crc >> 8) ^ byte;
        top ^= top >> 4;
        crc = static_cast<std::uint16_t>(unsigned{crc} << 8 ^ top << 12 ^ top << 5 ^ top);
    }
    return crc;
}

QFrame LoadQFrame(std::span<const std::uint8_t> q)
{
    return {q[0], q[1], q[2], {q[3], q[4], q[5]}, q[6], {q[7], q[8], q[9]}};
}

void StoreQFrame(std::span<std::uint8_t> q, const QFrame& frame)
{
    std::memcpy(q.first<kQDataSize>().data(), &frame, kQDataSize);
}

void StoreSubQCrc(std::span<std::uint8_t> q)
{
    const auto stored = static_cast<std::uint16_t>(~CalcSubQCrc(q.first<kQDataSize>()));
    q[kQDataSize] = static_cast<std::uint8_t>(stored >> 8);
    q[kQDataSize + 1] = static_cast<std::uint8_t>(stored);
}

bool HasValidSubQCrc(std::span<const std::uint8_t> q)
{
    const int difference = CalcSubQCrc(q.first<kQDataSize>()) ^ (q[kQDataSize] << 8 | q[kQDataSize + 1]);
    return difference == 0 || difference == 0xFFFF;
}

QFrame BcdFrameOf(QFrame binary)
{
    binary.track = ByteToBCD(binary.track);
    binary.index = ByteToBCD(binary.index);
    binary.relative = ToBCD(binary.relative);
    binary.absolute = ToBCD(binary.absolute);
    return binary;
}

bool IsSoundQFrame(std::span<const std::uint8_t> q, bool positionInBinary)
{
    const QFrame frame = LoadQFrame(q);
    if (!positionInBinary || frame.Adr() != kAdrPosition)
        return HasValidSubQCrc(q);
    QBytes disc;
    MoveBytes(q.first<kQSize>(), disc);
    StoreQFrame(disc, BcdFrameOf(frame));
    return HasValidSubQCrc(disc);
}

void BuildQSubchannel(PQBlock block, const QFrame& frame, std::uint8_t pFlag)
{
    std::ranges::fill(block, std::uint8_t{0});
    StoreQFrame(block, frame);
    StoreSubQCrc(block);
    block[kPFlagOffset] = pFlag;
}

void ExpandPQToPW(PWBlock block)
{
    Expand(block, block[kPFlagOffset] != 0);
}

void ExpandPQToRawPW(PWBlock block)
{
    Expand(block, (block[kPFlagOffset] & kPFlagSet) != 0);
}

void CompactPWToPQ(PWBlock block)
{
    Compact(block, BitOfSymbol(0));
}

void CompactRawPWToPQ(PWBlock block)
{
    Compact(block, BitOfSymbol(kSymbolsPerByte - 1));
}

QBytes ExtractQFromPW(std::span<const std::uint8_t, kPWBlockSize> block)
{
    return GatherChannel(block, kQChannel);
}

void StoreQIntoPW(PWBlock block, const QBytes& q)
{
    for (std::size_t symbol = 0; symbol < block.size(); ++symbol) {
        const bool isSet = (q[symbol / kSymbolsPerByte] & BitOfSymbol(symbol)) != 0;
        block[symbol] = static_cast<std::uint8_t>((block[symbol] & ~kQChannel) | isSet * kQChannel);
    }
}

void ConvertSubchannel(TSectorMode sourceMode, std::span<const std::uint8_t> source, std::span<std::uint8_t> target,
                       TSectorMode targetMode)
{
    using enum SubchannelKind;
    const SubchannelKind from = InfoOf(sourceMode).subchannel;
    const SubchannelKind to = InfoOf(targetMode).subchannel;
    MoveBytes(source.first(InfoOf(sourceMode).Size()), target);

    const PWBlock block = PWBlockOf(target);
    if (from == PQ && to == PW)
        ExpandPQToPW(block);
    else if (from == PQ && to == RawPW)
        ExpandPQToRawPW(block);
    else if (from == PW && to == PQ)
        CompactPWToPQ(block);
    else if (from == RawPW && (to == PQ || to == PW))
        CompactRawPWToPQ(block);
}

void ConvertPQToPWBuffer(std::size_t count, std::span<std::uint8_t> buffer)
{
    // Last sector first, so that the growing sectors never overwrite one that has not moved yet.
    for (std::size_t i = count; i-- > 0;) {
        ConvertSubchannel(TSectorMode::Mode1PQ, SectorAt<kPQSectorSize>(buffer, i), SectorAt<kPWSectorSize>(buffer, i),
                          TSectorMode::Mode1PW);
    }
}

void OrSectorBuffers(std::span<std::uint8_t> sectors, std::span<const std::uint8_t> symbols, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const PWBlock block = PWBlockOf(SectorAt<kPWSectorSize>(sectors, i));
        const auto added = SectorAt<kPWBlockSize>(symbols, i);
        for (std::size_t symbol = 0; symbol < block.size(); ++symbol)
            block[symbol] |= added[symbol];
    }
}

void ExpandSixBitSymbols(std::span<const std::uint8_t> source, std::span<std::uint8_t> symbols)
{
    constexpr int kSymbolBits = 6;
    unsigned pending = 0;
    int pendingBits = 0;
    auto symbol = symbols.begin();
    for (const std::uint8_t byte : source) {
        pending = pending << 8 | byte;
        pendingBits += 8;
        while (pendingBits >= kSymbolBits && symbol != symbols.end()) {
            pendingBits -= kSymbolBits;
            *symbol++ |= static_cast<std::uint8_t>(pending >> pendingBits & kRToWChannels);
        }
    }
}

} // namespace drive
