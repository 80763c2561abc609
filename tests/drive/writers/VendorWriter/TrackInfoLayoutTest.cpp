// The layout readers of the four makers that share a command set.

#include "tests/drive/writers/VendorWriter/LayoutReport.h"

namespace drive {
namespace {

using namespace support;
using testing::ElementsAre;

TEST(VendorLayout, YamahaWithAnOpenSecondSession)
{
    const std::string dialogue = R"(
        43 00 00 00 00 00 00 00 04 C0 < 4: 00 02 01 02
        43 00 00 00 00 00 02 00 0C C0 < 12: @6 03
        43 00 00 00 00 00 00 00 04 00 < 4: 00 22 01 03
        25 00 00 00 00 00 00 00 00 00 < 8: 00 05 16 15 00 00 09 30
        E5 00 00 00 00 04 00 00 13 00 < 19: 12 @12 FF 04 93 E0
        43 00 00 00 00 00 02 00 0C C0 < 12: @6 03
        43 00 00 00 00 00 03 00 0C C0 < 12 !
        E5 00 00 00 00 01 00 00 13 00 < 19: 12 @2 FF 00 00 00 FF 00 03 E8 14 01
        42 00 40 03 00 00 01 00 17 00 < 23: 00 00 00 12 03 @8 80        // too short
        E5 00 00 00 00 02 00 00 13 00 < 19: 12 @3 00 04 7E @7 00 01 F4 04 0F
        42 00 40 03 00 00 02 00 17 00)" +
                                 std::string(kIsrcReply) + R"(
        E5 00 00 00 00 03 00 00 13 00 < 19: 12 @3 00 32 FA @7 00 01 2C 04 80
        42 00 40 03 00 00 03 00 17 00 < 23: 00 00 00 13 03              // not valid
        1A 00 31 00 10 00 < 16: 0F 09
        E2 00 00 01 00 00 00 00 06 00 < 6: 05 00 00 34 BC
        42 00 40 02 00 00 00 00 17 00)" +
                                 kUpcReply;
    EXPECT_THAT(layoutFrom(kYamaha, dialogue, kCodes),
                ElementsAre("2 sessions, status 5, type 0, capacity 333333, next 13500, free 300000, 4001234567895",
                            "1 in 1, control 4, kind 2, status 0, 0 + 1000",
                            "2 in 1, control 4, kind 1, status 0, 1150 + 500, GBABC9600001",
                            "3 in 2, control 4, kind 2, status 4, 13050 + 300"));
}

TEST(VendorLayout, YamahaWithABlankDiscAndALittleEndianBlockLength)
{
    EXPECT_THAT(layoutFrom(kYamaha, R"(
                    43 00 00 00 00 00 00 00 04 C0 < 4 !
                    43 00 00 00 00 00 00 00 04 00 < 4: 00 02 00 00
                    25 00 00 00 00 00 00 00 00 00 < 8: 00 02 3E 38 30 09 00 00
                    1A 00 31 00 10 00 < 16: 0F 0C)",
                           kCodes | kLayoutGaps),
                ElementsAre("1 sessions, status 0, type 8, capacity 128000, next 0, free 128000"));
}

TEST(VendorLayout, YamahaAndPhilipsTakeAPreGapToBeWhatLiesBetweenTwoTracks)
{
    for (const Maker maker : {kYamaha, kPhilips}) {
        VendorRig rig(maker);
        const bool isYamaha = maker == kYamaha;
        const std::uint8_t control = isYamaha ? 0xC0 : 0x40;
        const std::string length = isYamaha ? "12" : "13";
        rig.drive.reply({0x43}, fromHex("00 22 01 03"));
        rig.drive.reply({0x43, 0, 0, 0, 0, 0, 0, 0, 4, control}, fromHex("00 02 02 00"));
        rig.drive.reply({0x43, 0, 0, 0, 0, 0, 2}, fromHex(isYamaha ? "00 0A 00 00 00 00 03" : "00 0A 00 00 00 00 02"));
        rig.drive.reply({0xE5, 0, 0, 0, 0, 1}, fromHex(length + "00 00 00 00 00 00 00 03 E8"));
        rig.drive.reply({0xE5, 0, 0, 0, 0, 2}, fromHex(length + "00 00 00 04 80 00 00 01 F4"));
        rig.drive.reply({0xE5, 0, 0, 0, 0, 3}, fromHex(length + "00 00 00 32 FC 00 00 01 2C"));

        // Only one maker's driver looks at the flag that asks for gaps by rule, and it is neither of these.
        const auto lines = readLayout(rig, kLayoutGaps | kLayoutGapsByRule);
        EXPECT_THAT(std::vector(lines.begin() + 1, lines.end()),
                    ElementsAre("1 in 1, control 0, kind 1, status 0, -150 + 1000, gaps 150 and 0",
                                "2 in 1, control 0, kind 1, status 0, 1000 + 500, gaps 152 and 0",
                                "3 in 2, control 0, kind 1, status 0, 12902 + 300, gaps 150 and 0"));
    }
}

TEST(VendorLayout, Philips)
{
    EXPECT_THAT(layoutFrom(kPhilips, R"(
                    43 00 00 00 00 00 00 00 04 40 < 4: 00 02 01 00
                    43 00 00 00 00 00 00 00 04 00 < 4: 00 1A 01 02
                    25 00 00 00 00 00 00 00 00 00 < 8: 00 05 16 15 00 00 08 00
                    E5 00 00 00 00 03 00 00 14 00 < 20: 13 @12 01 04 93 E0
                    43 00 00 00 00 00 02 00 0C 40 < 12
                    E5 00 00 00 00 01 00 00 14 00 < 20: 13 @7 00 03 E8 04 02
                    E5 00 00 00 00 02 00 00 14 00 < 20: 13 @3 00 04 7E @7 00 01 F4 04 00
                    1A 00 23 00 14 00 < 20: 13 01
                    E2 00 00 01 00 00 00 00 06 00 < 6: 04 00 00 34 BC)",
                           kCodes),
                ElementsAre("1 sessions, status 2, type 32, capacity 333333, next 0, free 17077216",
                            "1 in 1, control 4, kind 6, status 0, 0 + 1000",
                            "2 in 1, control 4, kind 1, status 0, 1150 + 500"));
}

TEST(VendorLayout, PhilipsTellsABlankDiscFromAnAppendableOneByItsFreeSpace)
{
    for (const auto& [free, expected] : {std::pair{"E7", "status 1, type 8"}, {"E8", "status 0, type 0"}}) {
        VendorRig rig(kPhilips);
        rig.drive.reply({op::kReadToc}, fromHex("00 00 01 01"));
        rig.drive.reply({op::kReadCapacity}, fromHex("00 00 03 E8"));
        rig.drive.reply({0xE5}, fromHex("13 00 00 00 00 00 00 00 00 00 00 00 00 00 03 " + std::string(free)));
        rig.drive.reply({op::kModeSense6}, fromHex("13 08"));
        EXPECT_THAT(readLayout(rig).front(), testing::HasSubstr(expected));
    }
}

TEST(VendorLayout, PhilipsReliesOnItsTocAndItsPage)
{
    const std::string blank = R"(
        43 00 00 00 00 00 00 00 04 40 < 4 !
        43 00 00 00 00 00 00 00 04 00 < 4
        25 00 00 00 00 00 00 00 00 00 < 8: 00 05 16 15
        1A 00 23 00 14 00 < 20)";
    EXPECT_THAT(layoutFrom(kPhilips, blank + ": 13 08\n E2 00 00 01 00 00 00 00 06 00 < 6 !"),
                ElementsAre("1 sessions, status 0, type 0, capacity 333333, next 0, free 333333"));

    for (const std::string& dialogue :
         {blank + " !", std::string("43 00 00 00 00 00 00 00 04 40 < 4\n 43 00 00 00 00 00 00 00 04 00 < 4 !"),
          std::string("43 00 00 00 00 00 00 00 04 40 < 4: @3 01\n 43 00 00 00 00 00 01 00 0C 40 < 12 !")})
        layoutFrom(kPhilips, dialogue, 0, {}, Result::DeviceError);
}

TEST(VendorLayout, PhilipsWithDiscInformation)
{
    const RegistryValues values = {{"CDInfoType", 1U}, {"ISRCReadSupport", 1U}};
    const std::string tracks = R"(
        43 00 00 00 00 00 00 80 00 80 < 32768: 00 23 01 02
          | 01 14 00 A0 00 00 00 00 01 00 00
          | 01 14 00 01 00 00 00 00 00 02 00
          | 00 10 00 02 00 00 00 00 02 56 00
        25 00 00 00 00 00 00 00 00 00 < 8: 00 05 16 15 00 00 08 00
        E5 00 00 00 00 03 00 00 14 00 < 20: 13 @12 00 04 93 E0
        E5 00 00 00 00 01 00 00 14 00 < 20: 13 @7 00 03 E8 04 01
        42 00 40 03 00 00 01 00 17 00 < 23 !
        E5 00 00 00 00 02 00 00 14 00 < 20: 13 @3 00 32 FA @7 00 01 2C
        42 00 40 03 00 00 02 00 17 00)" +
                               std::string(kIsrcReply) + R"(
        1A 00 23 00 14 00 < 20: 13 00
        E2 00 00 01 00 00 00 00 06 00 < 6: 05 00 00 34 BC
        42 00 40 02 00 00 00 00 17 00)" +
                               kUpcReply;
    const std::string discInformation = "51 00 00 00 00 00 00 00 20 00 < 32";

    // Appendable with an empty and with an unfinished last session, and complete.
    for (const auto& [disc, status] :
         {std::pair{"01 01 02 00 03", "1"}, {"05 01 02 00 02", "5"}, {"0E 01 02 00 02", "2"}}) {
        EXPECT_THAT(layoutFrom(kPhilips, (discInformation + ": @2 " + disc).append(tracks), kLayoutIsrc, values),
                    ElementsAre("2 sessions, status " + std::string(status) +
                                    ", type 8, capacity 333333, next 13500, free 300000, 4001234567895",
                                "1 in 1, control 4, kind 2, status 0, 0 + 1000",
                                "2 in 2, control 0, kind 1, status 0, 13050 + 300, GBABC960000"));
    }
    EXPECT_THAT(layoutFrom(kPhilips, discInformation + ": @3 01 01 01 01 @16 00 61 1A 42 00 4A 02 00", 0, values),
                ElementsAre("1 sessions, status 0, type 0, capacity 333000, next 0, free 333000, lead-in 611a42"));
    layoutFrom(kPhilips, discInformation + " !", 0, values, Result::DeviceError);
}

TEST(VendorLayout, RicohTakesTheRoomBetweenSessionsOffTheirLastTracks)
{
    EXPECT_THAT(layoutFrom(kRicoh, R"(
                    43 00 00 00 00 00 00 00 04 C0 < 4: 00 02 02 03
                    43 00 00 00 00 00 03 00 0C C0 < 12: @2 07 @6 03
                    43 00 00 00 00 00 00 00 04 00 < 4: 00 22 01 03
                    E5 00 00 00 00 04 00 00 13 00 < 19: 13 @13 04 93 E0
                    43 00 00 00 00 00 01 00 0C C0 < 12: 00 0A @7 01
                    43 00 00 00 00 00 02 00 0C C0 < 12: 00 0A @7 02
                    43 00 00 00 00 00 03 00 0C C0 < 12: 00 0A @7 03
                    E5 00 00 00 00 01 00 00 13 00 < 19: 0B @7 00 30 70 04 02
                    E5 00 00 00 00 02 00 00 13 00 < 19: 13 @3 00 30 70 @7 00 1C E8 04 02
                    E5 00 00 00 00 03 00 00 13 00 < 19: 13 @3 00 4D 58 @7 00 01 2C 04 02
                    1A 00 31 00 10 00 < 16: 0F 09
                    25 00 00 00 00 00 00 00 02 00 < 8: 00 05 16 15 00 00 08 00
                    E2 00 00 01 00 00 00 00 06 00 < 6: 05 00 00 4F 1A)"),
                ElementsAre("3 sessions, status 5, type 0, capacity 333333, next 20250, free 300000",
                            "1 in 1, control 4, kind 6, status 0, 0 + 1000",
                            "2 in 2, control 4, kind 6, status 0, 12400 + 500",
                            "3 in 3, control 4, kind 6, status 0, 19800 + 300"));
}

TEST(VendorLayout, RicohWithAnUnfinishedSessionThatHoldsNothing)
{
    EXPECT_THAT(layoutFrom(kRicoh, R"(
                    43 00 00 00 00 00 00 00 04 C0 < 4: 00 02 00 01
                    43 00 00 00 00 00 01 00 0C C0 < 12: @2 07 @6 01
                    43 00 00 00 00 00 00 00 04 00 < 4 !
                    E5 00 00 00 00 01 00 00 13 00 < 19 !
                    43 00 00 00 00 00 01 00 0C C0 < 12: 00 02
                    1A 00 31 00 10 00 < 16: 0F 0B
                    25 00 00 00 00 00 00 00 02 00 < 8: 00 05 16 15 00 00 08 00
                    E2 00 00 01 00 00 00 00 06 00 < 6)"),
                ElementsAre("1 sessions, status 0, type 16, capacity 333333, next 0, free 333333"));
}

TEST(VendorLayout, Pioneer)
{
    EXPECT_THAT(layoutFrom(kPioneer, R"(
                    43 00 00 00 00 00 00 00 04 80 < 4: 00 02 02 00
                    43 00 00 00 00 00 00 00 04 00 < 4: 00 1A 01 02
                    25 00 00 00 00 00 00 00 00 00 < 8: 00 05 16 15 00 00 08 00
                    E5 00 00 00 00 03 00 00 13 00 < 19: 12 @13 04 93 E0
                    43 00 00 00 00 00 02 00 0C 80 < 12: @6 01
                    43 00 00 00 00 00 03 00 0C 80 < 12
                    E5 00 00 00 00 01 00 00 13 00 < 19: 0B @7 00 03 E8 04 01
                    E5 00 00 00 00 02 00 00 13 00 < 19: 12 @3 00 30 70 @7 00 01 F4 04 02
                    1A 00 23 00 14 00 < 20: 13 0A
                    E2 00 00 01 00 00 00 00 06 00 < 6: 05 00 00 4D 58)"),
                ElementsAre("2 sessions, status 1, type 32, capacity 333333, next 19800, free 300000",
                            "1 in 1, control 4, kind 2, status 0, 0 + 1000",
                            "2 in 2, control 4, kind 6, status 0, 12400 + 500"));
}

} // namespace
} // namespace drive
