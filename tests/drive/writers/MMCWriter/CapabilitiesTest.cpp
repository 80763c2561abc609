#include "tests/support/drive/library/RecorderRig.h"

#include <gmock/gmock.h>

#include <cstring>

namespace {

using namespace drive;
using namespace support;
using testing::ElementsAre;
using testing::ElementsAreArray;

constexpr std::uint8_t kUntouched = 0xEE;

TDriverCaps markedCaps()
{
    TDriverCaps caps;
    std::memset(static_cast<void*>(&caps), kUntouched, sizeof caps);
    caps.SpeedList = nullptr;
    return caps;
}

/// Pause, supported, CD-Text, ISRC, UPC, indexes and test write; the sector modes; burn-proof, the switch and the last
/// flag. A dash is a field that was left alone.
std::string describe(const TWriteModeCaps& group)
{
    const auto flags = [](std::initializer_list<ByteBool> values) {
        std::string text;
        for (const ByteBool value : values)
            text += value == kUntouched ? '-' : static_cast<char>('0' + value);
        return text;
    };
    std::ostringstream text;
    text << flags({group.PauseSupport, group.Supported, group.CdTextSupport, group.IsrcSupport, group.UpcSupport,
                   group.IndexSupport, group.TestWriteSupport});
    if (group.SectorModes == 0xEEEEEEEE)
        text << " - ";
    else
        text << ' ' << std::hex << std::uppercase << group.SectorModes << ' ';
    text << flags({group.BurnProofSupport, group.UnderrunSwitch, group.NoMedium});
    return text.str();
}

TEST(Capabilities, ReportsTheWriteModesAndSpeedsOfEachMedium)
{
    struct Case
    {
        std::optional<Medium> medium;
        TMediaType type;
        std::uint32_t speeds;
        std::uint32_t currentSpeed;
        std::uint32_t rate;
        std::array<const char*, 6> groups;
    };
    const char* const unsupported = "-0----- - ---";
    const char* const noPause = "00----- - ---";
    const char* const untouched = "------- - ---";
    const char* const tao = "1101101 22031 10-";
    const char* const atOnce = "-111111 232031 10-";
    const char* const raw = "-1-00-1 3EF0000 00-";
    const char* const noOverwrite = "-0-00-0 0 00-";
    const char* const noPackets = "-0-00-1 0 00-";
    const char* const dvd = "-100001 1 10-";
    const char* const dvdWithoutTests = "-100000 1 10-";
    const char* const overwrite = "-1-00-0 1 10-";
    // clang-format off
    const Case cases[] = {
        {quickBlank(), TMediaType::CdR, 0xAAAAAAAB, 40, 75, {tao, atOnce, atOnce, raw, noOverwrite, noPackets}},
        {quickBlank(Profile::CdRw), TMediaType::CdRw, 0x0A, 40, 75, {tao, atOnce, atOnce, raw, noOverwrite, noPackets}},
        {quickBlank(Profile::DdcdRw), TMediaType::DdcdRw, 0xAAAAAAAB, 40, 75,
         {"1101101 11 10-", "-111111 11 10-", "-111111 11 10-", "-1-00-1 3CC0000 00-", noOverwrite, noPackets}},
        {blankMedium(Profile::DvdR), TMediaType::DvdR, 0x20100, 9, 600,
         {unsupported, dvd, dvd, unsupported, unsupported, unsupported}},
        {blankMedium(Profile::DvdRw), TMediaType::DvdRw, 0x300, 9, 600,
         {unsupported, dvd, dvd, unsupported, overwrite, unsupported}},
        {formattedMedium(Profile::DvdRwOverwrite), TMediaType::DvdRw, 0x300, 9, 600,
         {unsupported, dvdWithoutTests, dvdWithoutTests, unsupported, overwrite, unsupported}},
        {blankMedium(Profile::DvdPlusRw), TMediaType::DvdPlusRw, 0x200000, 22, 600,
         {noPause, "-000000 1 0--", "-000000 1 10-", unsupported, overwrite, unsupported}},
        {blankMedium(Profile::DvdRam), TMediaType::DvdRam, 0x100, 9, 600,
         {noPause, unsupported, "0100000 1 000", unsupported, "0100000 1 000", unsupported}},
        {blankMedium(Profile::DvdPlusR), TMediaType::DvdPlusR, 0x200000, 22, 600,
         {noPause, dvdWithoutTests, dvdWithoutTests, unsupported, "-0-00-0 1 10-", unsupported}},
        {std::nullopt, TMediaType::NoMedium, 0x30A, 40, 75,
         {"1101100 22031 101", "-111110 232031 10-", "-111110 232031 10-", "-1-00-0 3EF0000 00-", untouched, untouched}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const RecorderRig rig(c.medium, {{"SupportedCDRWWriteSpeeds", 0x0AU},
                                         {"SupportedDVDRWWriteSpeeds", 0x300U},
                                         {"DAOSectorModeSupport", 1U},
                                         {"RDVDPRSimulationSupport", 1U}});
        TDriverCaps caps = markedCaps();
        ASSERT_EQ(rig->GetDriverInfo(&caps), Result::Done);
        EXPECT_EQ(caps.MediaType, c.type);
        EXPECT_EQ(caps.WriteSpeeds, c.speeds);
        EXPECT_EQ(caps.CurrentWriteSpeed, c.currentSpeed);
        EXPECT_EQ(caps.MediaRate, c.rate);
        EXPECT_THAT((std::array{describe(caps.Tao), describe(caps.Sao), describe(caps.Dao), describe(caps.Raw),
                                describe(caps.Ovr), describe(caps.Fpw)}),
                    ElementsAreArray(c.groups));
    }
}

// Only a cue sheet takes the catalogue number and the ISRCs to the drive.
TEST(Capabilities, OffersTheCodesOnlyWhereTheWriteTakesThemToTheDisc)
{
    const RegistryValues offered = {{"RAWISRCWriteSupport", 1U}, {"RAWUPCWriteSupport", 1U}, {"SAOSupported", 1U}};
    const std::pair<std::uint32_t, const char*> methods[] = {{0, "11"}, {1, "00"}, {2, "00"}, {3, "11"}, {4, "11"}};
    for (const auto& [method, codes] : methods) {
        RegistryValues values = offered;
        values.insert({"WriteDataModeType", method});
        const TDriverCaps caps = RecorderRig(quickBlank(), values).caps();
        const auto codesOf = [](const TWriteModeCaps& group) { return describe(group).substr(3, 2); };
        EXPECT_THAT((std::array{codesOf(caps.Tao), codesOf(caps.Sao), codesOf(caps.Dao), codesOf(caps.Raw)}),
                    ElementsAre("11", codes, codes, "00"))
            << method;
    }
}

TEST(Capabilities, NamesTheDriverAndWhatTheDriveCanDo)
{
    const TDriverCaps caps = RecorderRig(quickBlank(), {{"RecoverSupport", 1U}}).caps();
    EXPECT_EQ(caps.StructSize, sizeof caps);
    EXPECT_EQ(caps.DriverVersion, 0x0650);
    EXPECT_EQ(std::string(caps.DriverName.data(), caps.DriverNameLength), "MMC-Driver");
    EXPECT_EQ(caps.MediumFlags, 0x04FF);
    EXPECT_THAT((std::array{caps.DirectWrite, caps.RecoverSupport, caps.CloseTrackSupport, caps.Rewritable,
                            caps.AudioLsf, caps.LoadSupport}),
                ElementsAre(1, 0, 1, 1, 1, 1));
}

TEST(Capabilities, FillsTheRecordForTheMediumFoundEarlierWhenTheDriveDoesNotAnswer)
{
    RecorderRig rig;
    rig.port.fail(op::kModeSense10, sense::kInvalidFieldInCdb);
    TDriverCaps caps = markedCaps();
    EXPECT_EQ(rig->GetDriverInfo(&caps), Result::DeviceError);
    EXPECT_EQ(rig.port.log(op::kModeSense10).size(), 7U);
    EXPECT_EQ(describe(caps.Tao), "1101100 22031 10-");
    EXPECT_EQ(caps.CurrentWriteSpeed, 0xEEEEEEEE);
    EXPECT_FALSE(caps.Rewritable);
    EXPECT_TRUE(caps.LoadSupport);
}

TEST(Capabilities, ListsTheWriteSpeedsOnlyForAHostThatAskedAtStartUp)
{
    const auto speedsOf = [](const Medium& medium, std::uint32_t initFlags) {
        const RecorderRig rig(medium, {}, recorderModel(), initFlags);
        TSpeedList list{};
        TDriverCaps caps{.SpeedList = &list};
        rig->GetDriverInfo(&caps);
        return std::vector(list.Speeds.begin(), list.Speeds.begin() + list.Count);
    };
    EXPECT_THAT(speedsOf(quickBlank(), kInitSpeedLists), ElementsAre(176, 352, 705, 1411, 2822, 4233, 7056));
    EXPECT_THAT(speedsOf(blankMedium(Profile::DvdR), kInitSpeedLists), ElementsAre(2770, 5540, 11080));
    EXPECT_THAT(speedsOf(quickBlank(), 0), ElementsAre());
}

} // namespace
