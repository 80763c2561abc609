#include "drive/scsi/Cdb.h"
#include "drive/scsi/ModePage.h"
#include "drive/scsi/Reply.h"
#include "tests/support/drive/Scsi.h"

#include <gtest/gtest.h>

namespace drive {
namespace {

using support::Bytes;
using support::fromHex;

Bytes bytesOf(ConstByteSpan span)
{
    return {span.begin(), span.end()};
}

TEST(Cdb, StoresFieldsBigEndianAndDropsWhatLiesBeyondItsEnd)
{
    EXPECT_EQ(bytesOf(Cdb10(Op::Read10).Be32(2, -150).Be16(7, 0x12345).Bit(1, 3, true).Data()),
              fromHex("28 08 FF FF FF 6A 00 23 45 00"));
    EXPECT_EQ(bytesOf(Cdb6(Op::Read6).Be32(4, 0x11223344).Data()), fromHex("08 00 00 00 11 22"));
}

TEST(ReplyView, ReadsZerosBeyondItsEnd)
{
    const Bytes bytes = fromHex("FF FE 03 04 05");
    const ReplyView reply(bytes);
    EXPECT_EQ(reply.Be32(0), -0x1FCFC);
    EXPECT_EQ(reply.Be32(3), 0x04050000);
    EXPECT_EQ(reply.Be16(1000), 0);
    EXPECT_EQ(reply.Part(1, 2).Be24(0), 0xFE0300);
    EXPECT_TRUE(reply.Part(1000, 2).Data().empty());
}

TEST(ReplyView, WalksNoFurtherThanItsOwnSizeWhateverEndTheDriveNames)
{
    const Bytes bytes(24);
    const ReplyView reply(bytes);
    EXPECT_EQ(reply.Descriptors(4, 8, 13).size(), 2U);
    EXPECT_EQ(reply.Descriptors(4, 8, 0xFFFF).size(), 3U);
    EXPECT_EQ(reply.Descriptors(4, 8, -2).size(), 0U);
}

TEST(ModePage, KeepsItsPageWhenABlockDescriptorComesAndGoes)
{
    ModePage page(ModeForm::Ten, 0x31, 2);
    page.U8(2, 0xAA).WithBlockDescriptor(2352, 0x82).U8(3, 0xBB);
    EXPECT_EQ(bytesOf(page.Transfer()), fromHex("0000000000000008 8200000000000930 3102AABB"));
    EXPECT_EQ(bytesOf(page.WithoutBlockDescriptor().Transfer()), fromHex("0000000000000000 3102AABB"));
}

TEST(ModePage, StaysInsideItsListWhenTheHeaderPutsThePageOutside)
{
    ModePage page = ModePage::Empty(ModeForm::Ten, 24);
    std::ranges::fill(page.Transfer(), 0xFF);
    EXPECT_EQ(page.Be32(0, 0x01020304).Be32(0), 0);
    EXPECT_EQ(page.Resize(page.SizeWithPage()).Transfer().size(), 255U);
    EXPECT_EQ(page.WithoutBlockDescriptor().DescriptorLength(), 0U);
}

TEST(ModeSense10Header, IsRepairedOnlyWhenThePageLiesWhereTheShortFormHasIt)
{
    struct Case
    {
        const char* reply;
        const char* repaired;
    };
    for (const auto& [reply, repaired] : std::initializer_list<Case>{
             {"11000000 2A010203 04050607 08090A0B 0C0D", "11000000 00000000 2A010203 04050607 0809"},
             {"00100000 2A000000 2A010203 04050607 0809", "00100000 2A000000 2A010203 04050607 0809"},
             {"00100000 2A000008 00000000 00000800 2A01", "00100000 2A000008 00000000 00000800 2A01"},
             {"11000000 2A010203 0405", "11000000 00000000 2A01"},
             {"11000000 2A01", "11000000 2A01"},
         }) {
        Bytes bytes = fromHex(reply);
        bytes.shrink_to_fit();
        RepairModeSense10Header(bytes, 0x2A);
        EXPECT_EQ(bytes, fromHex(repaired)) << reply;
    }
}

} // namespace
} // namespace drive
