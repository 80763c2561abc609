#include "drive/cd/SectorConversion.h"

#include "drive/cd/ECC.h"

#include <algorithm>

namespace drive {
namespace {

using SectorBytes = std::array<std::uint8_t, kRawSectorSize>;

constexpr std::uint8_t kSpoiltEdcEcc = 0x37;
constexpr std::size_t kSpoiltSize = 280;
constexpr std::uint8_t kMissingData = 0x55;

/// Where the user data of `mode` lies in a raw sector.
std::size_t RawDataOffset(const SectorModeInfo& mode)
{
    return mode.begin + mode.UserDataOffset();
}

/// Puts the stretch that `source` holds at its place in an otherwise empty raw sector.
SectorBytes Unpack(const SectorModeInfo& mode, Scrambling scrambling, std::span<const std::uint8_t> source)
{
    SectorBytes raw{};
    MoveBytes(source.first(mode.end - mode.begin), std::span(raw).subspan(mode.begin));
    if (scrambling == Scrambling::Scrambled)
        ScrambleSector(raw);
    return raw;
}

/// Makes a data sector of mode `to` in the empty `built` from the raw sector `given`, of which `from` tells the parts.
void Rebuild(const SectorModeInfo& from, std::span<const std::uint8_t> given, std::int64_t lba,
             const SectorModeInfo& to, RawSector built, EdcEccKind edcEcc)
{
    const bool isForm2 = from.SubheaderOffset() && (given[kSubheaderOffset + kSubmodeOffset] & kSubmodeForm2) != 0;
    const std::size_t dataSize = isForm2 ? kRawSectorSize - kXADataOffset : kUserDataSize;
    MoveBytes(given.subspan(RawDataOffset(from), dataSize), built.subspan(RawDataOffset(to)));

    if (to.IsXA() && from.SubheaderOffset())
        MoveBytes(given.subspan(kSubheaderOffset, kSubheaderSize), built.subspan(kSubheaderOffset));
    else if (to.kind == SectorKind::Form2)
        MoveBytes(MakeSubheader(kSubmodeForm2), built.subspan(kSubheaderOffset));

    WriteSyncAndHeader(built, LBAToBCDMSF(lba), to.ModeByte());
    if (from.HeaderOffset())
        MoveBytes(given.subspan(kHeaderOffset, kHeaderSize), built.subspan(kHeaderOffset));

    if (!to.HasEdcEcc() || isForm2)
        return;
    if (edcEcc == EdcEccKind::Spoil)
        std::ranges::fill(built.subspan(RawDataOffset(to) + kUserDataSize, kSpoiltSize), kSpoiltEdcEcc);
    else
        FinishSectorEdcEcc(built, to.ModeByte());
}

} // namespace

void ConvertSector(TSectorMode sourceMode, Scrambling sourceScrambling, std::span<const std::uint8_t> source,
                   std::int64_t lba, TSectorMode targetMode, Scrambling targetScrambling,
                   std::span<std::uint8_t> target, EdcEccKind edcEcc)
{
    const SectorModeInfo& from = InfoOf(sourceMode);
    const SectorModeInfo& to = InfoOf(targetMode);
    const SectorBytes given = Unpack(from, sourceScrambling, source);

    SectorBytes built{};
    if (to.IsAudio())
        built = given;
    else
        Rebuild(from, given, lba, to, built, edcEcc);

    if (targetScrambling == Scrambling::Scrambled)
        ScrambleSector(built);
    MoveBytes(std::span(built).subspan(to.begin, to.end - to.begin), target);
}

void SynthesizeSector(RawSector sector, const SectorModeInfo& mode, std::int64_t lba, MissingSector variant,
                      std::uint8_t submode)
{
    std::ranges::fill(sector, std::uint8_t{0});
    if (mode.IsAudio())
        return;

    WriteSyncAndHeader(sector, LBAToBCDMSF(lba), mode.ModeByte());
    if (mode.IsXA())
        MoveBytes(MakeSubheader(submode), sector.subspan<kSubheaderOffset>());
    if (variant == MissingSector::Fill)
        std::ranges::fill(sector.subspan<kDataOffset>(), kMissingData);
    else
        FinishSectorEdcEcc(sector, mode.ModeByte());

    if (mode.IsHeldScrambled())
        ScrambleSector(sector);
}

} // namespace drive
