#include "tests/support/drive/mmc/Recording.h"

#include <algorithm>

namespace support::mmc {

void Recording::write(Medium& medium, std::optional<int> lba, std::optional<std::uint32_t> count, ByteView data)
{
    require(!lba || *lba == (ignoresAddresses() ? 0 : next), sense::kInvalidAddressForWrite);

    int end = next;
    std::size_t size = 0;
    while (count ? std::int64_t{end} - next < *count : size < data.size()) {
        require(end < limit, sense::kAddressOutOfRange);
        size += blockSize(end++);
    }
    require(size == data.size(), sense::kDataPhaseError);

    for (; next < end; ++next) {
        record(medium, next, data.first(blockSize(next)));
        data = data.subspan(blockSize(next));
    }
}

void Recording::abandon(Medium& medium) const
{
    const int start = medium.nextTrackStart();
    medium.addTrack(
        {.pauseStart = start, .start = start, .end = std::max(next, start + 1), .isOpen = true, .isDamaged = true});
}

Frame xaFrame(int lba, ByteView body)
{
    const SectorType type = (body[2] & 0x20) != 0 ? SectorType::Form2 : SectorType::Form1;
    return {type, encodeSector(type, lba, body)};
}

Frame verbatimFrame(ByteView block, bool isScrambled)
{
    const ByteView main = block.first(kSectorBytes);
    const ByteView sub = block.subspan(kSectorBytes);
    const bool isData = typeOfSector(main) != SectorType::Audio;

    Frame frame;
    frame.bytes = isData && isScrambled ? scrambled(main) : Bytes(main.begin(), main.end());
    frame.type = typeOfSector(frame.bytes);
    frame.subchannel =
        sub.size() == kFormattedQBytes ? interleave(sub, (sub.back() & 0x80) != 0) : Bytes(sub.begin(), sub.end());
    return frame;
}

Bytes decodeCdText(ByteView symbols)
{
    constexpr std::ptrdiff_t kPackSize = 18;
    Bytes packs = rToWChannelsOf(symbols);
    if (std::ranges::count(packs, 0) == std::ssize(packs))
        return {};
    for (std::ptrdiff_t period = kPackSize; period < std::ssize(packs); period += kPackSize) {
        if (std::equal(packs.begin() + period, packs.end(), packs.begin()))
            return {packs.begin(), packs.begin() + period};
    }
    return packs;
}

} // namespace support::mmc
