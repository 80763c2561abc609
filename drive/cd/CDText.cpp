#include "drive/cd/CDText.h"

#include "drive/cd/Subchannel.h"

namespace drive {

std::span<const std::uint8_t> CDTextPacks(const std::uint8_t* block)
{
    constexpr std::size_t kBlockHeaderSize = 4;
    if (!block)
        return {};
    const std::size_t length = block[0] << 8 | block[1];
    return {block + kBlockHeaderSize, length - length % kCDTextPackSize};
}

CDTextLeadIn::CDTextLeadIn(std::span<const std::uint8_t> packs)
    : patternLength(packs.size() / kCDTextPackSize * kSymbolsPerPack),
      symbols(patternLength + kMaxSectors * kPWBlockSize)
{
    ExpandSixBitSymbols(packs, symbols);
    for (std::size_t at = patternLength; at < symbols.size(); ++at)
        symbols[at] = symbols[at - patternLength];
}

std::span<const std::uint8_t> CDTextLeadIn::NextSectors(std::size_t sectors)
{
    const std::size_t size = sectors * kPWBlockSize;
    return std::span(symbols).subspan(NextLeadInOffset(size), size);
}

std::size_t CDTextLeadIn::NextLeadInOffset(std::size_t size)
{
    const std::size_t offset = ringPos;
    ringPos = (ringPos + size) % patternLength;
    return offset;
}

} // namespace drive
