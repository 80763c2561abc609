// The layout readers that are one maker's alone, and what all eight have in common.

#include "tests/drive/writers/VendorWriter/LayoutReport.h"

namespace drive {
namespace {

using namespace support;
using testing::AnyOf, testing::ElementsAre, testing::HasSubstr, testing::Not;

TEST(VendorLayout, MatsushitaWithAnOpenSecondSession)
{
    const std::string dialogue = R"(
        1A 00 24 00 18 00 < 24: @12 24 0A FF
        43 00 00 00 00 00 00 00 04 80 < 4: 00 00 01 02
        E9 00 00 00 00 00 00 00 16 C0 < 22: 00 22 FF 02
        E9 00 00 00 00 00 00 00 0C 40 < 12: @4 00 00 33 90 00 04 94 76
        E9 00 00 00 00 00 01 00 14 C0 < 20: @4 01 10 0F 00
        E9 00 00 00 00 00 02 00 14 C0 < 20: @4 02 40 2F 03 00 00 32 FA
        43 00 00 00 00 00 00 18 00 80 < 6144: 00 18 01 01
          | 01 11 00 A0 00 00 00 00 01 00 00
          | 01 11 00 01 00 00 00 00 00 02 00
        42 00 40 03 00 00 01 00 17 00)" +
                                 std::string(kIsrcReply) + R"(
        42 00 40 03 00 00 02 00 17 00 < 23
        42 00 40 02 00 00 00 00 17 00)" +
                                 kUpcReply;
    EXPECT_THAT(layoutFrom(kMatsushita, dialogue, kCodes, kReadsCodes),
                ElementsAre("2 sessions, status 5, type 8, capacity 313350, next 13350, free 300000, 4001234567895",
                            "1 in 1, control 1, kind 1, status 0, 0 + 13050, GBABC9600001",
                            "2 in 2, control 4, kind 2, status 4, 13050 + 300"));
}

TEST(VendorLayout, MatsushitaWithACompleteDiscScalesItsCapacityByTheBlockLength)
{
    for (const auto& [blockLength, capacity] : {std::pair{"08 00", "128000"}, {"09 30", "147000"}, {"02 00", "0"}}) {
        EXPECT_THAT(layoutFrom(kMatsushita, R"(
                        1A 00 24 00 18 00 < 24: @12 24 0A 20
                        43 00 00 00 00 00 00 00 04 80 < 4: 00 00 01 01
                        E9 00 00 00 00 00 00 00 16 C0 < 22: 00 12 20 01
                        E9 00 00 00 00 00 00 00 0C 40 < 12 !
                        25 00 00 00 00 00 00 00 00 00 < 8: 00 01 F4 00 00 00 )" +
                                                std::string(blockLength) + R"(
                        E9 00 00 00 00 00 01 00 14 C0 < 20: @4 01 40 30 04
                        43 00 00 00 00 00 00 18 00 80 < 6144 !)"),
                    ElementsAre("1 sessions, status 2, type 32, capacity " + std::string(capacity) + ", next 0, free 0",
                                "1 in 1, control 4, kind 6, status 8, 0 + " + std::string(capacity)));
    }
}

TEST(VendorLayout, MatsushitaWithABlankDiscAsksForNoCodes)
{
    EXPECT_THAT(layoutFrom(kMatsushita, R"(
                    1A 00 24 00 18 00 < 24: @12 24 0A 00
                    43 00 00 00 00 00 00 00 04 80 < 4: 00 02 01 01
                    E9 00 00 00 00 00 00 00 16 C0 < 22: 00 02 FF 00
                    E9 00 00 00 00 00 00 00 0C 40 < 12: @4 FF FF FF 6A 00 05 15 5E
                    43 00 00 00 00 00 00 18 00 80 < 6144 !)",
                           kCodes, kReadsCodes),
                ElementsAre("1 sessions, status 0, type 0, capacity 333000, next 0, free 333000"));
}

TEST(VendorLayout, MitsumiWithAnOpenSecondSession)
{
    EXPECT_THAT(layoutFrom(kMitsumi, R"(
                    1A 00 23 00 18 00 < 24: 17 8A
                    E5 00 00 00 00 01 00 00 13 00 < 19: 12 02
                    EB 00 00 00 00 00 00 00 04 40 < 4: 00 00 01 02
                    EB 00 00 00 00 00 02 00 14 40 < 20: @8 00 00 32 FA
                    EB 00 00 00 00 00 AA 00 0C 00 < 12: @8 00 00 06 72
                    E5 00 00 00 00 01 00 00 13 00 < 19: 12 02 @7 00 06 72 04 02
                    E5 00 00 00 00 02 00 00 13 00 < 19: 12 02 @3 00 32 FA @7 00 01 2C 04 81
                    43 00 00 00 00 00 00 18 00 80 < 6144: 00 18 01 01
                      | 01 16 00 01 00 00 00 00 00 02 00
                      | 01 54 00 B0 02 54 00 00 74 00 00)"),
                ElementsAre("2 sessions, status 5, type 32, capacity 333000, next 13500, free 319500",
                            "1 in 1, control 6, kind 6, status 0, 0 + 1650",
                            "2 in 2, control 4, kind 2, status 4, 13050 + 300"));
}

TEST(VendorLayout, MitsumiWithADiscThatHasNoTocYet)
{
    EXPECT_THAT(layoutFrom(kMitsumi, R"(
                    1A 00 23 00 18 00 < 24: 17 8C
                    E5 00 00 00 00 01 00 00 13 00 < 19: 12 00 @12 00 05 14 C8
                    EB 00 00 00 00 00 AA 00 0C 00 < 12 !
                    43 00 00 00 00 00 00 18 00 80 < 6144 !
                    E5 00 00 00 00 00 00 00 13 00 < 19 !)"),
                ElementsAre("1 sessions, status 0, type 2, capacity 333000, next 0, free 333000"));

    EXPECT_THAT(layoutFrom(kMitsumi, R"(
                    1A 00 23 00 18 00 < 24: 17 88
                    E5 00 00 00 00 01 00 00 13 00 < 19 !
                    EB 00 00 00 00 00 00 00 04 40 < 4
                    EB 00 00 00 00 00 AA 00 0C 00 < 12: @8 00 05 14 C8
                    E5 00 00 00 00 01 00 00 13 00 < 19: 12 01 @7 00 03 E8
                    43 00 00 00 00 00 00 18 00 80 < 6144 !
                    E5 00 00 00 00 01 00 00 13 00 < 19: 12 01 00 00 00 02 00 00 03 E8)"),
                ElementsAre("1 sessions, status 5, type 8, capacity 333000, next 1152, free 331848",
                            "1 in 1, control 0, kind 1, status 0, 0 + 1000"));
}

TEST(VendorLayout, CorvaneFromItsTrackPages)
{
    const std::string dialogue = R"(
        15 10 00 00 0C 00 > 12: @3 08 @10 08 00
        1A 00 22 00 2C 00 < 44: @12 22 1E C0 00 01 03 01 @25 4A 02 00 41
        1A 00 22 00 2C 00 < 44: 2B 00 00 08 @10 08 00 22 1E C0
        15 10 00 00 24 00 > 36: @4 22 1E C0 @22 01
        1A 00 23 00 30 00 < 48: @16 42 00 01 00 @41 00 0F 19
        42 00 40 03 00 00 01 00 17 00)" +
                                 std::string(kIsrcReply) + R"(
        1A 00 22 00 2C 00 < 44
        15 10 00 00 24 00 > 36: @22 02
        1A 00 23 00 30 00 < 48: @16 52 00 01 02 00 00 04 7E @41 00 18 00
        42 00 40 03 00 00 02 00 17 00 < 23
        1A 00 22 00 2C 00 < 44
        15 10 00 00 24 00 > 36: @22 03
        1A 00 23 00 30 00 < 48: @18 01 01 @24 00 00 07 08           // the track that is still to be written
        42 00 40 03 00 00 03 00 17 00 < 23 !
        25 00 00 00 00 00 00 00 00 00 < 8: 00 00 06 71 00 00 08 00
        42 00 40 02 00 00 00 00 17 00)" +
                                 kUpcReply;
    EXPECT_THAT(layoutFrom(kCorvane, dialogue, kCodes, kReadsCodes),
                ElementsAre("1 sessions, status 5, type 8, capacity 333000, next 1800, free 331200, 4001234567895",
                            "1 in 1, control 3, kind 1, status 0, 0 + 1000, GBABC9600001",
                            "2 in 1, control 4, kind 6, status 2, 1150 + 500"));
}

TEST(VendorLayout, CorvaneFromTheTocOfACompleteDiscAndFromABlankOne)
{
    const std::string start = "15 10 00 00 0C 00 > 12: @3 08 @10 08 00\n 1A 00 22 00 2C 00 < 44: ";
    EXPECT_THAT(layoutFrom(kCorvane, start + R"(@15 20 01 02 01 @25 FF FF FF 81
                    43 00 00 00 00 00 01 00 14 00 < 20: @5 14 @16 00 00 04 7E
                    42 00 40 03 00 00 01 00 17 00 < 23
                    43 00 00 00 00 00 02 00 14 00 < 20: @5 12 @8 00 00 04 7E @16 00 00 06 72
                    42 00 40 03 00 00 02 00 17 00 < 23
                    25 00 00 00 00 00 00 00 00 00 < 8: 00 00 05 00 00 00 09 30)",
                           kLayoutIsrc, kReadsCodes),
                ElementsAre("1 sessions, status 2, type 32, capacity 1470, next 0, free 0",
                            "1 in 1, control 4, kind 6, status 0, 0 + 1150",
                            "2 in 1, control 2, kind 1, status 0, 1150 + 500"));

    EXPECT_THAT(layoutFrom(kCorvane, start + R"(@16 01 00 01 @25 4A 02 00 01 @36 00 61 1A 42
                    25 00 00 00 00 00 00 00 00 00 < 8 !)"),
                ElementsAre("1 sessions, status 0, type 0, capacity 333000, next 0, free 333000, lead-in 611a42"));
}

TEST(VendorLayout, JvcWithAnOpenSecondSession)
{
    const std::string dialogue = R"(
        43 00 00 00 00 00 00 80 00 80 < 32768: 00 44 01 01
          | 01 14 00 A0 00 00 00 00 01 20 00
          | 01 10 00 A1 00 00 00 00 02 00 00
          | 01 10 00 A2 00 00 00 00 00 24 00
          | 01 14 00 01 00 00 00 00 00 02 00
          | 01 10 00 02 00 00 00 00 00 17 25
          | 01 54 00 B0 02 54 00 00 74 00 00
        C4 00 00 00 00 00 00 80 00 00 < 32768: 00 2A 00 00
          | 20 00 00 00 20 00 00 00 00 00
          | 10 00 02 00 24 00 00 00 17 25
          | 14 00 03 03 00 00 00 02 56 00
          | 10 00 04 03 06 00 00 03 02 00
        1A 00 01 00 14 00 < 20: @5 05 14 C8
        42 00 40 03 00 00 01 00 17 00 < 23
        42 00 40 03 00 00 02 00 17 00)" +
                                 std::string(kIsrcReply) + R"(
        42 00 40 03 00 00 03 00 17 00 < 23
        42 00 40 03 00 00 04 00 17 00 < 23
        42 00 40 02 00 00 00 00 17 00)" +
                                 kUpcReply;
    EXPECT_THAT(layoutFrom(kJvc, dialogue, kCodes, kReadsCodes),
                ElementsAre("2 sessions, status 5, type 32, capacity 333000, next 13950, free 319050, 4001234567895",
                            "1 in 1, control 4, kind 6, status 0, 0 + 1150",
                            "2 in 1, control 0, kind 1, status 0, 1150 + 500, GBABC9600001",
                            "3 in 2, control 4, kind 6, status 0, 13050 + 300",
                            "4 in 2, control 0, kind 1, status 0, 13500 + 300"));
}

TEST(VendorLayout, JvcWithACompleteDiscOfAnOddTypeAndGapsByRule)
{
    const std::string dialogue = R"(
        43 00 00 00 00 00 00 80 00 80 < 32768: 00 2E 01 01
          | 01 10 00 01 00 00 00 00 00 02 00
          | 01 10 00 A0 00 00 00 00 01 77 00
          | 01 10 00 A1 00 00 00 00 01 00 00
          | 01 10 00 A2 00 00 00 00 00 24 00
        1A 00 01 00 14 00 < 20: @5 05 14 C8
        25 00 00 00 00 00 00 00 00 00 < 8)";
    EXPECT_THAT(layoutFrom(kJvc, dialogue + ": 00 00 06 71", kLayoutGaps | kLayoutGapsByRule),
                ElementsAre("1 sessions, status 2, type 8, capacity 1650, next 0, free 0",
                            "1 in 1, control 0, kind 1, status 0, -150 + 1500, gaps 150 and 150"));
    layoutFrom(kJvc, dialogue + " !", 0, {}, Result::DeviceError);
}

TEST(VendorLayout, JvcWithABlankRewritableDisc)
{
    VendorRig rig(kJvc, {{"EraseSupport", 1U}});
    rig.drive.fail(op::kReadToc, sense::kInvalidFieldInCdb);
    rig.drive.reply({op::kModeSense6}, fromHex("00 00 00 08 00 05 14 C8"));
    EXPECT_THAT(readLayout(rig),
                ElementsAre("1 sessions, status 0, type 0, capacity 333000, next 0, free 333000, erasable"));
}

TEST(VendorLayout, MitsumiAndJvcReadTheFullTocsTrackNumbersAsBcd)
{
    // Tracks 1 and 64, which a reader that took the numbers in binary would see as 1 and 100.
    const struct
    {
        Maker maker;
        std::vector<std::pair<std::uint8_t, const char*>> replies;
        const char* first;
        const char* last;
    } cases[] = {
        {kJvc,
         {{op::kReadToc, "00 39 01 01"
                         " 01 14 00 A0 00 00 00 00 01 00 00"
                         " 01 14 00 A1 00 00 00 00 64 00 00"
                         " 01 14 00 01 00 00 00 00 00 02 00"
                         " 01 16 00 64 00 00 00 00 10 00 00"
                         " 01 14 00 A2 00 00 00 00 11 00 00"}},
         "1 in 1, control 4, kind 2, status 0, 0 + 44850",
         "64 in 1, control 6, kind 2, status 0, 44850 + 4500"},
        {kMitsumi,
         {{0xE5, "12 64"},
          {0xEB, "00 00 01 00"},
          {op::kReadToc, "00 18 01 01"
                         " 01 16 00 01 00 00 00 00 00 02 00"
                         " 01 15 00 64 00 00 00 00 10 00 00"}},
         "1 in 1, control 6, kind 1, status 0, 0 + 0",
         "64 in 1, control 5, kind 1, status 0, 0 + 0"},
    };
    for (const auto& [maker, replies, first, last] : cases) {
        VendorRig rig(maker);
        for (const auto& [opcode, reply] : replies)
            rig.drive.reply({opcode}, fromHex(reply));
        const auto lines = readLayout(rig);
        ASSERT_EQ(lines.size(), 65U) << +maker;
        EXPECT_EQ(lines[1], first);
        EXPECT_EQ(lines[64], last);
    }
}

TEST(VendorLayout, GapsAndCodesAreReadWhenAskedForAndOnlyThen)
{
    // One audio track at LBA 0, told in every maker's way at once.
    Bytes page(44);
    writeField(page, 0, 2, 0x80);
    writeField(page, 16, 3, 0x010101);
    page[28] = 0x80;
    for (const Maker maker : kMakers) {
        VendorRig rig(maker, kReadsCodes);
        rig.drive.reply({op::kModeSense6}, page);
        rig.drive.reply({op::kReadToc}, fromHex("00 02 01 01"));
        rig.drive.reply({0xE5}, fromHex(maker == kPhilips ? "13 01" : "12 01"));
        rig.drive.reply({0xE9}, fromHex("00 12 00 01 01"));
        rig.drive.reply({0xC4}, fromHex("00 0C 00 00 10 00 01 00 10 00 00 00 02 00"));
        rig.drive.reply({op::kReadSubchannel, 0, 0x40, 2}, fromHex("00 00 00 13 02 00 00 00 80 34 34 34"));
        rig.drive.reply({op::kReadSubchannel, 0, 0x40, 3}, fromHex("00 00 00 13 03 00 00 00 80 47 42"));
        if (maker == kJvc)
            rig.drive.fail(op::kReadToc, sense::kInvalidFieldInCdb);

        const auto upc = HasSubstr(", 444");
        const auto gapsAndIsrc = HasSubstr("gaps 150 and 0, GB");
        EXPECT_THAT(readLayout(rig, kLayoutGaps | kCodes), ElementsAre(upc, gapsAndIsrc));
        EXPECT_THAT(readLayout(rig), ElementsAre(Not(upc), Not(AnyOf(HasSubstr("gaps"), HasSubstr("GB")))));
    }
}

TEST(VendorLayout, ADriveThatStaysUnreadyLeavesTheRecordAlone)
{
    for (const Maker maker : kMakers) {
        VendorRig rig(maker);
        rig.expect("6 x 00 00 00 00 00 00 ! 3A");
        TDiscLayout layout{.TrackCount = 77};
        EXPECT_EQ(rig->ReadDiscLayout(&layout, 0), Result::NotReady);
        EXPECT_EQ(layout.TrackCount, 77);
    }
}

TEST(VendorLayout, ATrackThatCannotBeDescribedIsAFailure)
{
    for (const Maker maker : {kYamaha, kPhilips, kRicoh, kPioneer, kMitsumi, kMatsushita, kCorvane}) {
        VendorRig rig(maker);
        rig.drive.reply({op::kReadToc}, fromHex("00 00 01 01"));
        rig.drive.reply({0xE5}, fromHex("0A 01"));
        rig.drive.reply({0xE9}, fromHex("00 12 00 01"));
        rig.drive.failWhen([](const Command& command) { return command.cdb.size() == 10 && command.cdb[6] == 1; },
                           sense::kInvalidFieldInCdb);
        readLayout(rig, 0, Result::DeviceError);
    }
}

TEST(VendorLayout, CountsAreHeldToWhatADiscCanHave)
{
    // Each of these, repeated over every reply, names more than 99 tracks or sessions to some driver.
    const char* const patterns[] = {"FF", "12 FF 01 FF", "13 FF 01 FF", "01 FF", "01 FF 01 FF 01 14 00 A1 00 00 00"};
    for (const Maker maker : kMakers) {
        int mostTracks = 0;
        for (const char* text : patterns) {
            VendorRig rig(maker, kReadsCodes);
            rig.drive.stopLogging();
            rig.drive.otherwise([pattern = fromHex(text)](const Command& command) {
                for (std::size_t at = 0; command.direction == Direction::In && at < command.data.size(); ++at)
                    command.data[at] = pattern[at % pattern.size()];
            });
            TDiscLayout layout{};
            rig->ReadDiscLayout(&layout, kCodes);
            EXPECT_LE(layout.SessionCount, 99) << text;
            mostTracks = std::max<int>(mostTracks, layout.TrackCount);
        }
        EXPECT_EQ(mostTracks, 99) << "Driver " << maker;
    }
}

} // namespace
} // namespace drive
