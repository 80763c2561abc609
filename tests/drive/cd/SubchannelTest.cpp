#include "drive/cd/Subchannel.h"

#include "tests/support/drive/Medium.h"

#include <gmock/gmock.h>

namespace drive {
namespace {

using support::Bytes;
using support::fromHex;
using support::pressedData;

Bytes qOfSector(int number)
{
    return support::withQCrc(pressedData(number, kQDataSize));
}

Bytes pqSector(int number, std::uint8_t pFlag)
{
    Bytes sector = pressedData(number, kRawSectorSize);
    support::append(sector, qOfSector(number));
    support::append(sector, Bytes{0, 0, 0, pFlag});
    return sector;
}

Bytes pwSector(int number, bool p)
{
    Bytes sector = pressedData(number, kRawSectorSize);
    support::append(sector, support::interleave(qOfSector(number), p));
    return sector;
}

TEST(Subchannel, BuildsAQFrameWithItsInvertedCrc)
{
    std::array<std::uint8_t, kPQBlockSize> block{};
    block.fill(0xEE);
    BuildQSubchannel(block, {.controlAdr = ControlAdr(4), .track = 1, .index = 1, .absolute = {0, 2, 0}}, kPFlagSet);

    EXPECT_THAT(block, testing::ElementsAreArray(fromHex("41 01 01 00 00 00 00 00 02 00  28 32  00 00 00 80")));
    EXPECT_TRUE(support::hasValidQCrc(block));
    EXPECT_EQ(CalcSubQCrc(Bytes{'a', 'b', 'c'}), 0x9DD6);
}

TEST(Subchannel, AcceptsACrcWhetherInvertedOrNot)
{
    EXPECT_TRUE(HasValidSubQCrc(fromHex("41 01 01 00 00 00 00 00 02 00 28 32")));
    EXPECT_TRUE(HasValidSubQCrc(fromHex("41 01 01 00 00 00 00 00 02 00 D7 CD")));
    EXPECT_FALSE(HasValidSubQCrc(fromHex("41 01 01 00 00 00 00 00 02 00 D7 32")));
}

TEST(Subchannel, ConvertsBetweenItsFormsWithEachOnesPFlag)
{
    using enum TSectorMode;
    const struct
    {
        TSectorMode from;
        Bytes source;
        TSectorMode to;
        Bytes expected;
    } cases[] = {
        {AudioPQ, pqSector(1, 0x00), AudioPW, pwSector(1, false)},
        {Mode1PQ, pqSector(2, 0x01), Mode2PW, pwSector(2, true)},
        {AudioPQ, pqSector(3, 0x01), AudioRawPW, pwSector(3, false)},
        {AudioPQ, pqSector(4, 0x80), AudioRawPW, pwSector(4, true)},
        {Mode2PW, pwSector(5, true), Mode2PQ, pqSector(5, 0x80)},
        {AudioRawPW, pwSector(6, true), AudioPQ, pqSector(6, 0x01)},
        {AudioPW, pwSector(7, true), AudioRawPW, pwSector(7, true)},
    };
    for (const auto& c : cases) {
        Bytes target(kPWSectorSize, 0xEE);
        ConvertSubchannel(c.from, c.source, target, c.to);
        target.resize(c.expected.size());
        EXPECT_EQ(target, c.expected) << InfoOf(c.from).displayName << " to " << InfoOf(c.to).displayName;
    }
}

TEST(Subchannel, GrowsABufferOfSectorsInPlace)
{
    Bytes buffer;
    Bytes expected;
    for (int number = 0; number < 40; ++number) {
        support::append(buffer, pqSector(number, number % 2 == 0 ? kPFlagSet : 0));
        support::append(expected, pwSector(number, number % 2 == 0));
    }
    buffer.resize(expected.size());
    ConvertPQToPWBuffer(40, buffer);
    EXPECT_EQ(buffer, expected);
}

TEST(Subchannel, ReplacesQAndNoOtherChannel)
{
    const Bytes before = pressedData(0, kPWSectorSize);
    Bytes sector = before;
    const QBytes q = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0xFF};
    StoreQIntoPW(PWBlockOf(sector), q);

    const auto old = std::span(before).subspan(kRawSectorSize);
    EXPECT_EQ(ExtractQFromPW(PWBlockOf(sector)), q);
    EXPECT_EQ(support::pChannelOf(PWBlockOf(sector)), support::pChannelOf(old));
    EXPECT_EQ(support::rToWChannelsOf(PWBlockOf(sector)), support::rToWChannelsOf(old));
}

TEST(Subchannel, PutsTextSymbolsIntoEachSectorsOwnSubchannel)
{
    Bytes presets = {0x80, 0x40, 0x00, 0x00};
    ExpandSixBitSymbols(fromHex("FF 00 FF"), presets);
    EXPECT_EQ(presets, fromHex("BF 70 03 3F"));

    const Bytes packs = pressedData(9, 8 * 18);
    Bytes symbols(2 * kPWBlockSize);
    ExpandSixBitSymbols(packs, symbols);
    Bytes sectors = pwSector(0, true);
    support::append(sectors, pwSector(1, true));
    OrSectorBuffers(sectors, symbols, 2);

    Bytes carried;
    for (const int number : {0, 1}) {
        const auto sector = SectorAt<kPWSectorSize>(std::span(sectors), number);
        EXPECT_TRUE(std::ranges::equal(sector.first<kRawSectorSize>(), pressedData(number, kRawSectorSize)));
        EXPECT_EQ(support::qChannelOf(PWBlockOf(sector)), qOfSector(number));
        support::append(carried, support::rToWChannelsOf(PWBlockOf(sector)));
    }
    EXPECT_EQ(carried, packs);
}

} // namespace
} // namespace drive
