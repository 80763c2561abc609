#include "tests/drive/writers/vendor/VendorRig.h"

#include <sstream>

namespace drive {
namespace {

using namespace support;
using testing::ElementsAre;

constexpr std::uint32_t kCodes = kLayoutUpc | kLayoutIsrc;
const RegistryValues kReadsCodes = {{"UPCReadSupport", 1U}, {"ISRCReadSupport", 1U}};

// A catalogue number, and the ISRC of a track
constexpr const char* kUpcReply = " < 23: 00 00 00 13 02 @8 80 34 30 30 31 32 33 34 35 36 37 38 39 35\n";
constexpr const char* kIsrcReply = " < 23: 00 00 00 13 03 @8 80 47 42 41 42 43 39 36 30 30 30 30 31\n";

std::string describe(const TDiscLayout& layout)
{
    std::ostringstream text;
    text << +layout.SessionCount << " sessions, status " << +layout.DiscStatus << ", type " << +layout.DiscType
         << ", capacity " << layout.Capacity << ", next " << layout.NextWritable << ", free " << layout.FreeBlocks;
    if (layout.LastLeadIn != -1)
        text << ", lead-in " << std::hex << layout.LastLeadIn;
    if (layout.UpcValid)
        text << ", " << std::string(layout.Upc.begin(), layout.Upc.end());
    return text.str();
}

std::string describe(const TTrackEntry& track)
{
    std::ostringstream text;
    text << +track.Number << " in " << +track.Session << ", control " << +track.Control << ", kind "
         << static_cast<int>(track.Kind) << ", status " << +track.Status << ", " << track.Start << " + "
         << track.Length;
    if (track.PreGap != kGapUnknown || track.PostGap != kGapUnknown)
        text << ", gaps " << track.PreGap << " and " << track.PostGap;
    if (track.IsrcValid)
        text << ", " << std::string(track.Isrc.begin(), std::ranges::find(track.Isrc, '\0'));
    return text.str();
}

/// A line for the disc, then one for each track.
std::vector<std::string> readLayout(const VendorRig& rig, std::uint32_t flags = 0, Result expected = Result::Done)
{
    TDiscLayout layout{};
    EXPECT_EQ(rig->ReadDiscLayout(&layout, flags), expected);
    std::vector<std::string> lines{describe(layout)};
    for (std::uint8_t number = 1; number <= layout.TrackCount; ++number) {
        TTrackEntry track{};
        rig->GetTrackInfo(number, &track, 0);
        lines.push_back(describe(track));
    }
    return lines;
}

std::vector<std::string> layoutFrom(Maker maker, const std::string& dialogue, std::uint32_t flags = 0,
                                    const RegistryValues& values = {}, Result expected = Result::Done)
{
    VendorRig rig(maker, values);
    rig.expect("3 x 00 00 00 00 00 00\n" + dialogue);
    return readLayout(rig, flags, expected);
}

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
                    43 00 00 00 00 00 02 00 14 00 < 20: @5 12 @8 00 00 04 7E @16 00 00 06 72
                    25 00 00 00 00 00 00 00 00 00 < 8: 00 00 05 00 00 00 09 30)"),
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
    TDiscLayout layout{};
    EXPECT_EQ(rig->ReadDiscLayout(&layout, 0), Result::Done);
    EXPECT_EQ(describe(layout), "1 sessions, status 0, type 0, capacity 333000, next 0, free 333000");
    EXPECT_TRUE(layout.Erasable);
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
    const char* const patterns[] = {"FF", "12 FF 01 FF", "13 FF 01 FF", "01 FF", "FF FF 01 FF 01 14 00 A1 00 00 00"};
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
