#include "drive/cd/Address.h"

#include "drive/cd/ByteOrder.h"

#include <gmock/gmock.h>

#include <limits>

namespace drive {
namespace {

TEST(Address, ConvertsBetweenBlocksAndTimesWithTheTwoSecondOffset)
{
    const std::pair<int, Msf> cases[] = {
        {-150, {0, 0, 0}}, {0, {0, 2, 0}}, {74, {0, 2, 74}}, {75, {0, 3, 0}}, {4350, {1, 0, 0}}, {359849, {79, 59, 74}},
    };
    for (const auto& [lba, time] : cases) {
        EXPECT_EQ(LBAToMSF(lba), time) << lba;
        EXPECT_EQ((Msf{LBAToMinute(lba), LBAToSecond(lba), LBAToFrame(lba)}), time) << lba;
        EXPECT_EQ(MSFToLBA(time), lba);
    }
    EXPECT_EQ(LBAToBCDMSF(359849), (Msf{0x79, 0x59, 0x74}));
}

TEST(Address, KeepsTheLowBitsOfTimesThatNoDiscHas)
{
    EXPECT_EQ(LBAToMSF(-150 - 4500 - 75 - 1), (Msf{0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(LBAToMSF(std::numeric_limits<std::int32_t>::max()), (Msf{0x22, 37, 22}));
    EXPECT_EQ(MSFToLBA({255, 255, 255}), 1166730);
}

TEST(Address, PacksDecimalDigits)
{
    EXPECT_EQ(ByteToBCD(59), 0x59);
    EXPECT_EQ(ByteToBCD(170), 0x10);
    EXPECT_EQ(BCDToByte(0x59), 59);
    EXPECT_EQ(BCDToByte(0xA0), 100);
    EXPECT_EQ(WordToBCD(1234), 0x1234);
    EXPECT_EQ(WordToBCD(12345), 0x2345);
}

TEST(ByteOrder, SwapsWholeWordsAndLeavesAnOddByte)
{
    std::array<std::uint8_t, 5> samples = {1, 2, 3, 4, 5};
    SwapWordBuffer(samples);
    EXPECT_THAT(samples, testing::ElementsAre(2, 1, 4, 3, 5));
    EXPECT_EQ(SwapDWord(0x01020384), 0x84030201U);
}

} // namespace
} // namespace drive
