#include "drive/cd/Sector.h"

#include "drive/cd/ECC.h"
#include "drive/cd/SectorModes.h"
#include "tests/support/drive/Medium.h"

#include <gmock/gmock.h>

namespace drive {
namespace {

using support::Bytes;
using support::fromHex;
using support::pressedData;

constexpr int kLba = 123456;

/// A buffer full of stale bytes, none of which may show in a built sector.
Bytes staleSector()
{
    return pressedData(-1, kRawSectorSize);
}

RawSector raw(Bytes& sector)
{
    return SectorAt(std::span(sector), 0);
}

Bytes part(const Bytes& sector, std::size_t offset, std::size_t size)
{
    const auto bytes = std::span(sector).subspan(offset, size);
    return {bytes.begin(), bytes.end()};
}

TEST(Sector, Mode1SectorsLeaveNoRemainderAndNoSyndrome)
{
    for (int lba = -150; lba < 360000; lba += 7919) {
        const Bytes data = pressedData(lba, kUserDataSize);
        Bytes sector = staleSector();
        BuildMode1Sector(data, raw(sector), LBAToBCDMSF(lba));

        EXPECT_EQ(support::sectorFault(sector, lba), "") << lba;
        EXPECT_EQ(sector[15], 1);
        EXPECT_EQ(part(sector, 16, 2048), data);
    }
}

// This ties the library and the checks alike to what is on every data disc.
TEST(Sector, TheEmptyFirstSectorIsTheOneFoundOnRealDiscs)
{
    Bytes sector = staleSector();
    BuildMode1Sector({}, raw(sector), {0x00, 0x02, 0x00});
    EXPECT_EQ(part(sector, 2064, 18), fromHex("C5 13 68 2B 00 00 00 00 00 00 00 00 00 F7 00 F5 00 00"));
}

TEST(Sector, TheChecksNoticeAnyChangedByte)
{
    Bytes sector(kRawSectorSize);
    BuildMode1Sector(pressedData(0, kUserDataSize), raw(sector), LBAToBCDMSF(kLba));
    for (std::size_t at = 0; at < sector.size(); ++at) {
        Bytes damaged = sector;
        damaged[at] ^= 0x10;
        ASSERT_NE(support::sectorFault(damaged, kLba), "") << at;
    }
}

TEST(Sector, Form1ParityTakesTheHeaderAsZero)
{
    const Bytes data = pressedData(1, kUserDataSize);
    Bytes sector = staleSector();
    BuildMode2XASector(data, MakeSubheader(kSubmodeData), raw(sector), LBAToBCDMSF(kLba), XAForm::Form1);

    EXPECT_EQ(support::sectorFault(sector, kLba), "");
    EXPECT_FALSE(support::hasValidParity(sector));
    EXPECT_EQ(part(sector, 15, 9), fromHex("02 00 00 08 00 00 00 08 00"));
    EXPECT_EQ(part(sector, 24, 2048), data);
}

TEST(Sector, ParityAloneTakesTheBytesAsTheyStandAndLeavesTheEdc)
{
    Bytes sector = staleSector();
    FinishSectorEdcEcc(raw(sector), HeaderMode::None);
    EXPECT_TRUE(support::hasValidParity(sector));
    EXPECT_EQ(part(sector, 0, 2076), part(staleSector(), 0, 2076));
}

TEST(Sector, Form2AndFormlessSectorsAreUserDataToTheirEnd)
{
    const Bytes data = pressedData(2, kMode2DataSize);
    Bytes formless = staleSector();
    BuildMode2Sector(data, raw(formless), {0x12, 0x34, 0x56});
    EXPECT_EQ(part(formless, 0, 16), fromHex("00 FF FF FF FF FF FF FF FF FF FF 00 12 34 56 02"));
    EXPECT_EQ(part(formless, 16, 2336), data);

    Bytes form2 = staleSector();
    BuildMode2XASector(data, MakeSubheader(kSubmodeForm2), raw(form2), LBAToBCDMSF(kLba), XAForm::Form2);
    EXPECT_EQ(support::typeOfSector(form2), support::SectorType::Form2);
    EXPECT_EQ(part(form2, 24, 2324), part(data, 0, 2324));
    EXPECT_EQ(part(form2, 2348, 4), Bytes(4));
}

TEST(Sector, ScramblingAddsTheStandardSequenceBehindTheSync)
{
    Bytes sequence(kRawSectorSize);
    ScrambleSector(raw(sequence));
    EXPECT_EQ(part(sequence, 10, 8), fromHex("00 00 01 80 00 60 00 28"));

    Bytes sector = staleSector();
    ScrambleSector(raw(sector));
    EXPECT_EQ(sector, support::scrambled(staleSector()));
}

TEST(SectorModes, HaveTheSizesThatHostsCountWith)
{
    std::vector<std::size_t> sizes;
    std::vector<std::size_t> readSizes;
    for (std::uint32_t number = 0; const SectorModeInfo* mode = FindSectorMode(number); ++number) {
        sizes.push_back(mode->Size());
        readSizes.push_back(mode->ReadSize().value_or(0));
    }
    EXPECT_THAT(sizes,
                testing::ElementsAre(2048, 2052, 2336, 2340, 2048, 2056, 2060, 2336, 2340, 2324, 2328, 2336, 2340, 2336,
                                     2336, 2340, 2352, 2352, 2368, 2448, 2448, 2352, 2368, 2448, 2368, 2448));
    std::ranges::copy(std::array{2328, 0, 0, 0}, sizes.begin() + 9);
    EXPECT_EQ(readSizes, sizes);
    EXPECT_EQ(FindSectorMode(0x100U), nullptr);
}

} // namespace
} // namespace drive
