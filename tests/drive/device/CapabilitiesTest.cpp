#include "platform/system/Clock.h"
#include "tests/drive/device/ReaderRig.h"

namespace drive {
namespace {

using namespace support;
using testing::ElementsAre;

std::vector<int> speedsOf(const TSpeedList& list)
{
    return {list.Speeds.begin(), list.Speeds.begin() + list.Count};
}

TReaderCaps capsOf(TCDRomDevice& reader, TSpeedList* list = nullptr)
{
    TReaderCaps caps{.Reserved0 = 1, .SpeedList = list};
    reader.GetCapabilities(caps);
    return caps;
}

Bytes capabilitiesPage(int maximumSpeed, int currentSpeed = 0)
{
    Bytes list = fromHex("0028000000000000 2A20");
    list.resize(42);
    writeField(list, 16, 2, maximumSpeed);
    writeField(list, 22, 2, currentSpeed);
    return list;
}

TEST(Capabilities, OfADriveWithoutThePageAreThoseOfItsEntry)
{
    ScriptedReader reader;
    reader.target.fail(op::kModeSense10, sense::kInvalidOpcode);

    TReaderCaps caps = capsOf(*reader);
    EXPECT_EQ(std::tuple(caps.Reserved0, caps.AudioSpeeds, caps.SectorModes, caps.DriveFlags),
              std::tuple(0, 11, 0x22001, 1));
    EXPECT_EQ(std::tuple(caps.CdTextSupport, caps.AudioLsf, caps.PWOffsets.Audio), std::tuple(0, 1, -1));

    reader.configure({{"ReadSectorModeSupport", 0x10U},
                      {"ReadDataMode2", 99U},
                      {"ReadAudio", 212U},
                      {"SupportedReadDataSpeed", 3U},
                      {"ISRCReadSupport", 1U},
                      {"ReadPQOffset2", 0x102U},
                      {"ReadPWOffsetCDDA", 3U}});
    caps = capsOf(*reader);
    EXPECT_EQ(std::tuple(caps.AudioSpeeds, caps.DataSpeeds, caps.SectorModes), std::tuple(11, 3, 0x11));
    EXPECT_EQ(std::tuple(caps.CdTextSupport, caps.UpcSupport, caps.IsrcSupport), std::tuple(1, 0, 1));
    EXPECT_EQ(std::tuple(caps.PQOffsets.Mode2, caps.PQOffsets.Audio, caps.PWOffsets.Audio), std::tuple(2, -1, 3));
}

TEST(Capabilities, HoldTheSpeedsThatTheDriveRoundsToAndLeaveItsSpeedAsItWas)
{
    SimulatedReader reader(recorderModel(), audioDisc());
    reader->SetCDSpeed(706, 1412);

    TSpeedList list{};
    const TReaderCaps caps = capsOf(*reader, &list);
    EXPECT_EQ(caps.DataSpeeds, 0x0080808BU);
    EXPECT_EQ(caps.HighSpeeds, 0x80U);
    EXPECT_EQ(caps.DriveFlags,
              kReadsCdR | kReadsDvdRom | kWritesDvdR | kWritesDvdRw | kWritesDvdPlusRw | kWritesDvdPlusR);
    EXPECT_EQ(std::tuple(caps.UpcSupport, caps.IsrcSupport, caps.BarCodeSupport), std::tuple(1, 1, 0));
    EXPECT_EQ(caps.SpeedList, &list);
    EXPECT_FALSE(list.Valid) << "the host has not asked for lists";

    hostOptions.speedLists = true;
    capsOf(*reader, &list);
    mmc::DriveState& state = reader.target.state();
    EXPECT_THAT(speedsOf(list), testing::ElementsAreArray(state.speeds()));
    EXPECT_EQ(std::tuple(list.Valid, list.Unit, list.Current / 176, list.Maximum / 176), std::tuple(1, 176, 4, 40));
    EXPECT_EQ(state.speedWithin(state.readSpeedLimit) / 176, 4U);
    EXPECT_EQ(state.speedWithin(state.writeSpeedLimit) / 176, 8U);
}

TEST(Capabilities, AskForEverySpeedInTurnWithThreeAttemptsAtEachCommand)
{
    ScriptedReader reader;
    reader.target.reply({op::kGetConfiguration}, fromHex("0000000C 00000008 002B0100 002A0100"));
    reader.target.reply({op::kModeSense10}, capabilitiesPage(300, 176));
    reader.target.fail(op::kSetCdSpeed, sense::kInvalidOpcode, 4);
    reader.target.fail(op::kModeSense10, sense::kInvalidOpcode, 3, 2);
    EXPECT_EQ(capsOf(*reader).DriveFlags, kWritesDvdPlusR | kWritesDvdPlusRw);

    const std::string header = "46000000000000000800 < 8";
    const std::string speeds = "5A002A00000000002600 < 38";
    const std::string single = "BB0000B0FFFF000000000000";
    const std::string twice = "BB000161FFFF000000000000";
    EXPECT_THAT(reader.sent(), ElementsAre("5A002A00000000002A00 < 42", "000000000000", header, header,
                                           "46000000000000001000 < 16", speeds, single, single, single, speeds, speeds,
                                           speeds, twice, twice, speeds, "BB0000B00000000000000000"));
}

TEST(Capabilities, GuessTheSpeedsFromTheMaximumUnlessTheHostWantedTheList)
{
    ScriptedReader reader;
    reader.target.reply({op::kGetConfiguration}, fromHex("00000004 00000010"));
    reader.target.fail(op::kGetPerformance, sense::kInvalidOpcode);

    for (const auto& [factor, mask] : {std::pair{0, 0U}, {7, 0x2BU}, {31, 0x2AAAAAABU}, {40, 0x808888ABU}}) {
        reader.target.reply({op::kModeSense10}, capabilitiesPage(factor * 177));
        EXPECT_EQ(capsOf(*reader).AudioSpeeds, mask) << factor;
    }

    hostOptions.speedLists = true;
    TSpeedList list{};
    EXPECT_EQ(capsOf(*reader, &list).AudioSpeeds, 0U);
}

TEST(Capabilities, SurviveADriveWithEndlessSpeedsAndFeatures)
{
    ScriptedReader reader;
    reader.target.reply({op::kGetConfiguration}, Bytes(0x10000, 0xFF));
    reader.target.handle({op::kModeSense10}, [speed = 0](const Command& command) mutable {
        command.answer(capabilitiesPage(0xFFFF, ++speed));
    });
    hostOptions.speedLists = true;

    const auto list = std::make_unique<TSpeedList>();
    capsOf(*reader, list.get());
    EXPECT_EQ(list->Count, 128);
}

TEST(MediaType, ComesFromTheProfileOrElseFromTheDisc)
{
    struct Case
    {
        std::uint8_t profile;
        std::uint8_t discStatus;
        int type;
    };
    ScriptedReader reader;
    for (const auto& [profile, discStatus, type] : std::initializer_list<Case>{{0x08, 0x10, 0},
                                                                               {0x09, 2, 1},
                                                                               {0x0A, 2, 2},
                                                                               {0x10, 2, 3},
                                                                               {0x11, 2, 4},
                                                                               {0x1A, 2, 5},
                                                                               {0x12, 2, 6},
                                                                               {0x13, 2, 7},
                                                                               {0x14, 2, 7},
                                                                               {0x21, 2, 8},
                                                                               {0x22, 2, 9},
                                                                               {0x1B, 2, 10},
                                                                               {0x2B, 2, 10},
                                                                               {0x40, 0x0E, 0},
                                                                               {0x00, 0x01, 1},
                                                                               {0x00, 0x12, 2}}) {
        reader.target.reply({op::kGetConfiguration}, {0, 0, 0, 4, 0, 0, 0, profile});
        reader.target.reply({op::kReadDiscInformation}, {0, 32, discStatus});
        reader->DetectMediaType();
        EXPECT_EQ(static_cast<int>(reader->MediaType()), type) << int{profile};
    }

    reader.target.fail(op::kTestUnitReady, sense::kMediumNotPresent);
    reader->DetectMediaType();
    EXPECT_EQ(reader->MediaType(), TMediaType::NoMedium);
}

TEST(Speeds, AreSetByTheMethodChosen)
{
    ScriptedReader reader;
    reader.target.reply(fromHex("1A 00 31"), fromHex("0F000008 0000000000000800 3102007B"));
    reader.target.reply(fromHex("1A 00 23"), fromHex("13010008 0000000000000800 2306111213141516"));

    struct Case
    {
        int method;
        std::uint8_t speed;
        const char* last;
    };
    for (const auto& [method, speed, last] : std::initializer_list<Case>{
             {1, 4, "BB0002C2FFFF000000000000"},
             {1, 0, "BB00FFFFFFFF000000000000"},
             {1, 255, "BB00FFFFFFFF000000000000"},
             {2, 5, "151000000800 > 0000000031020200"},
             {2, 255, "151000000800 > 000000003102FF00"},
             {3, 4, "151000001000 > 0000000800000000000008003102004B"},
             {3, 0, "151000001000 > 0000000800000000000008003102002B"},
             {4, 0, "151000000800 > 000000003102FF00"},
             {5, 6, "151000001400 > 0001000800000000000008002306061206141516"},
             {5, 255, "151000001400 > 0001000800000000000008002306001200141516"},
             {6, 2, "151000001000 > 00000008000000000000080020020200"},
         }) {
        reader->SelectSpeedMethod(SpeedMethod{method});
        EXPECT_TRUE(reader->ApplyReadSpeed(speed));
        EXPECT_EQ(reader.sent().back(), last);
    }

    for (const auto& [method, succeeds] : {std::pair{7U, false}, {8U, true}, {0U, true}}) {
        reader.configure({{"SetReadSpeed", method}});
        EXPECT_EQ(reader->ApplyReadSpeed(4), succeeds);
        EXPECT_EQ(reader.sent(), Commands{});
    }
}

TEST(Speeds, TheMaximumIsReadOrElseGuessedFromAnOldDrivesPage)
{
    ScriptedReader reader;
    reader.target.reply({op::kModeSense10}, capabilitiesPage(4234));
    EXPECT_EQ(reader->GetMaxReadSpeed(), 24);
    reader.target.fail(op::kModeSense10, sense::kInvalidOpcode);
    EXPECT_EQ(reader->GetMaxReadSpeed(), 4);
    reader.target.fail(op::kModeSelect6, sense::kInvalidOpcode);
    EXPECT_EQ(reader->GetMaxReadSpeed(), 0);
}

TEST(Speeds, OfADvdComeFromItsPerformance)
{
    ScriptedReader reader;
    reader.target.reply({op::kGetConfiguration}, fromHex("00000004 00000011"));
    reader->DetectMediaType();
    const auto offer = [&](const std::vector<int>& speeds) {
        Bytes reply(8 + 16 * speeds.size());
        writeField(reply, 0, 4, reply.size() - 4);
        for (std::size_t i = 0; i < speeds.size(); ++i)
            writeField(reply, 20 + 16 * i, 4, speeds[i]);
        reader.target.reply({op::kGetPerformance}, reply);
    };

    TSpeedList list{};
    offer({5540, 22528, 2770, 11080, 0, 5540});
    reader->GetPerformanceWriteSpeeds(list);
    EXPECT_THAT(speedsOf(list), ElementsAre(2770, 5540, 11080));
    EXPECT_EQ(std::tuple(list.Valid, list.Unit, list.Current, list.Maximum), std::tuple(1, 1385, 11080, 11080));

    offer(std::vector(12, 2701));
    reader->GetPerformanceWriteSpeeds(list);
    EXPECT_EQ(std::tuple(list.Valid, list.Count), std::tuple(0, 0));

    reader->ReadSpeedList(list);
    EXPECT_THAT(speedsOf(list), ElementsAre(2701));
    EXPECT_EQ(list.Unit, 1367);

    const Commands sent = reader.sent();
    EXPECT_THAT(Commands(sent.end() - 2, sent.end()),
                ElementsAre("AC0000000000000000200300 < 512", "AC0000000000000000010000 < 512"));
}

TEST(ErrorRecovery, IsWrittenWithThePagesOwnLengthAndItsOtherValues)
{
    ScriptedReader reader;
    reader.target.reply(fromHex("5A 00 41"), fromHex("0011000000000000 0109"));
    reader.target.reply(fromHex("5A 00 01"), fromHex("0016000000000008 0000000000000800 010A2233 44556677"));
    reader.target.reply(fromHex("5A 00 81"), fromHex("0012000000000000 010A0005"));

    EXPECT_TRUE(reader->SetErrorRecovery(9));
    EXPECT_THAT(reader.sent(), ElementsAre("5A004100000000001800 < 24", "5A000100000000001800 < 24",
                                           "55100000000000001400 > 0000000000000000010A01094400667700000000",
                                           "5A000100000000001800 < 24"));
    EXPECT_TRUE(reader->Settings().fixedBlockLength);
    EXPECT_EQ(reader->GetErrorRecovery(), 5);

    reader.target.reply(fromHex("5A 00 41"), fromHex("0011000000000000 01FF"));
    EXPECT_TRUE(reader->SetErrorRecovery(9));

    reader.target.fail(op::kModeSense10, sense::kInvalidOpcode);
    EXPECT_FALSE(reader->SetErrorRecovery(9));
    EXPECT_EQ(reader->GetErrorRecovery(), 0);
}

TEST(Busy, IsToldByTheSenseOfEitherCommand)
{
    struct Case
    {
        support::Sense sense;
        bool fromUnit;
        bool fromDisc;
    };
    ScriptedReader reader;
    for (const auto& [reported, fromUnit, fromDisc] : std::initializer_list<Case>{{{2, 0x04, 1}, true, false},
                                                                                  {{0x22, 0x04, 1}, false, false},
                                                                                  {{2, 0x04, 2}, false, false},
                                                                                  {{2, 0x04, 4}, true, true},
                                                                                  {{5, 0x04, 4}, true, false},
                                                                                  {{2, 0x04, 6}, true, false},
                                                                                  {{0, 0x04, 7}, true, true},
                                                                                  {{2, 0x04, 8}, true, true},
                                                                                  {{2, 0x04, 9}, false, false},
                                                                                  {{5, 0x64, 1}, true, true},
                                                                                  {{6, 0x2E, 0}, true, true},
                                                                                  {{2, 0x3A, 0}, false, false}}) {
        SCOPED_TRACE(testing::PrintToString(reported.data()));
        reader.target.fail(op::kTestUnitReady, reported, 1);
        EXPECT_EQ(reader->IsDeviceBusy(), fromUnit);
        reader.target.fail(op::kReadDiscInformation, reported, 1);
        EXPECT_EQ(reader->IsDeviceBusy(), fromDisc);
    }

    reader.target.fail(op::kTestUnitReady, sense::kFormatInProgress, 100);
    const std::uint32_t before = sys::tickCount();
    reader->WaitWhileBusy(std::chrono::seconds(60));
    EXPECT_EQ((sys::tickCount() - before) / 60'000, 100U);
}

TEST(Busy, ProgressCountsOnlyWhenItIsMarkedValid)
{
    ScriptedReader reader;
    for (const auto& [reply, progress] : std::initializer_list<std::pair<const char*, std::optional<int>>>{
             {"700002 000000000000000000 0404 00 80 4000", 0x4000},
             {"700002 000000000000000000 0404 00 00 4000", {}},
             {"700005 000000000000000000 2400 00 80 4000", {}},
             {"700000 000000000000000000 0000 00 80 0000", {}}}) {
        reader.target.reply({op::kRequestSense}, fromHex(reply));
        EXPECT_EQ(reader->ReadProgressIndication(), progress) << reply;
    }
    EXPECT_EQ(reader.sent().back(), "03000000140000000000 < 20");
}

} // namespace
} // namespace drive
