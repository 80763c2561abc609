#include "drive/cd/CDText.h"

#include "tests/support/drive/Medium.h"

#include <gtest/gtest.h>

namespace drive {
namespace {

using support::Bytes;

TEST(CDText, TakesOnlyWholePacksFromABlock)
{
    for (const auto& [length, size] : {std::pair{0, 0U}, {17, 0U}, {182, 180U}, {65535, 65520U}}) {
        Bytes block(4 + length);
        support::writeField(block, 0, 2, length);
        EXPECT_EQ(CDTextPacks(block.data()).size(), size);
        EXPECT_EQ(CDTextPacks(block.data()).data(), block.data() + 4);
    }
    EXPECT_TRUE(CDTextPacks(nullptr).empty());
}

TEST(CDText, RepeatsItsPacksWithoutABreakHoweverItIsCutUp)
{
    for (const std::size_t packCount : {1, 10, 341, 3640}) {
        const Bytes packs = support::pressedData(0, packCount * 18);
        CDTextLeadIn leadIn(packs);
        Bytes symbols;
        for (int round = 0; round < 20; ++round) {
            for (const std::size_t sectors : {1, 85, 12})
                support::append(symbols, leadIn.NextSectors(sectors));
        }

        const Bytes decoded = support::rToWChannelsOf(symbols);
        ASSERT_EQ(decoded.size(), 20U * 98 * 72);
        for (std::size_t at = 0; at < decoded.size(); ++at)
            ASSERT_EQ(decoded[at], packs[at % packs.size()]) << packCount << " packs, byte " << at;
    }
}

} // namespace
} // namespace drive
