// What the drivers take from the database, what they report, and the commands that stand apart from a write.

#include "platform/system/Event.h"
#include "tests/drive/writers/VendorWriter/VendorRig.h"

#include <cstring>
#include <stdexcept>

namespace drive {
namespace {

using namespace support;

/// Every command of a whole write track at once, a test or not, and of the host's closing after it, with all that it
/// sent.
std::vector<std::string> wholeWrite(ICDRDevice& recorder, Target& drive, ByteBool flag)
{
    const CueSheet sheet({.tracks = {{.mode = TSectorMode::Audio, .length = 4}}});
    drive.clearLog();
    EXPECT_EQ(burn(recorder, sheet, WriteMode::TrackAtOnce, {.isTest = flag}), std::nullopt);
    recorder.Fixate(kDiscTypeAudio, false);
    std::vector<std::string> sent;
    for (const LoggedCommand& command : drive.log())
        sent.push_back(toHex(command.cdb) + " > " + toHex(command.data));
    return sent;
}

/// The capability record after a call, over a background of EE.
Bytes capsBytes(const VendorRig& rig)
{
    TDriverCaps caps;
    std::memset(&caps, 0xEE, sizeof caps);
    EXPECT_EQ(rig->GetDriverInfo(&caps), Result::Done);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&caps);
    return {bytes, bytes + sizeof caps};
}

TEST(VendorCapabilities, FillWhatTheDriverKnowsAndLeaveTheRest)
{
    // Each group: pause, supported, CD-Text, ISRC, UPC, indexes, test write, sector modes, burn-proof.
    const struct
    {
        Maker maker;
        const char* version;
        const char* tao;
        const char* sao;
        const char* dao;
        const char* flags; ///< direct write, recover, close track, rewritable, audio byte order, load
        const char* speeds = "03 00 00 00 02 00 00 00";
    } cases[] = {
        {kYamaha, "21 05", "11 60 0A 00", "EE 00 00 00 00 00 00 00 00 00 00 00", "EE 01 00 00 00 01 01 31 60 02 00 00",
         "00 00 00 00 01 00"},
        {kPhilips, "20 05", "31 60 02 00", "EE 01 00 00 00 00 01 31 20 23 00 00", "EE 01 00 00 00 00 01 31 20 23 00 00",
         "00 01 01 00 00 01"},
        {kMatsushita, "03 05", "11 60 02 00", "EE 00 00 00 00 00 00 00 00 00 00 00",
         "EE 00 00 00 00 00 00 00 00 00 00 00", "00 01 01 00 01 01"},
        {kJvc, "21 05", "33 62 02 00", "EE 01 00 00 00 00 01 00 00 00 00 00", "EE 01 00 00 00 00 01 33 62 03 00 00",
         "01 00 00 00 01 01"},
        {kMitsumi, "03 05", "11 60 02 00", "EE 00 00 00 00 00 01 00 00 00 00 00", "EE 00 00 00 00 00 01 00 00 00 00 00",
         "00 00 00 00 01 00"},
        {kCorvane, "22 05", "11 60 02 00", "EE 00 00 00 00 00 01 00 00 00 00 00", "EE 01 00 00 00 01 01 11 60 02 00 00",
         "00 01 00 00 01 00"},
        {kRicoh, "20 05", "11 20 02 00", "EE 00 00 00 00 00 00 00 00 00 00 00", "EE 01 00 00 00 00 01 11 20 23 00 00",
         "00 00 01 00 00 00"},
        {kPioneer, "03 05", "11 60 02 00", "EE 00 00 00 00 00 00 00 00 00 00 00", "EE 00 00 00 00 00 00 00 00 00 00 00",
         "00 00 00 00 01 01", "0B 00 00 00 02 00 00 00"},
    };
    for (const auto& expected : cases) {
        VendorRig rig(expected.maker);
        rig.expect("");
        const Bytes caps = capsBytes(rig);
        EXPECT_EQ(toHex(caps, 4, 2), expected.version);
        EXPECT_EQ(toHex(caps, 37, 8), expected.speeds);
        EXPECT_EQ(toHex(caps, 45, 13), "00 01 00 00 00 00 01 " + std::string(expected.tao) + " 00 EE");
        EXPECT_EQ(toHex(caps, 92, 12), expected.sao);
        EXPECT_EQ(toHex(caps, 139, 12), expected.dao);
        for (const std::size_t unsupported : {186, 233, 280})
            EXPECT_EQ(toHex(caps, unsupported, 13), "EE 00 EE 00 00 EE 00 00 00 00 00 00 EE");
        EXPECT_EQ(toHex(caps, 328, 11), std::string(expected.flags) + " 4B 00 00 00 EE");
    }
}

TEST(VendorCapabilities, FollowTheDatabaseWhereTheDriverReadsIt)
{
    const RegistryValues values = {{"SupportedWriteSpeed", 0x2BU}, {"LoadSupport", 1U},  {"EraseSupport", 1U},
                                   {"WriteAudioFormatLSF", 0U},    {"DAOSupported", 0U}, {"DAOCDTextSupport", 1U}};
    for (const Maker maker : kMakers) {
        const VendorRig rig(maker, values);
        const TDriverCaps caps = rig.caps();
        EXPECT_EQ(caps.WriteSpeeds, maker == kRicoh ? 3U : 0x2BU);
        EXPECT_EQ(caps.LoadSupport, maker != kRicoh);
        EXPECT_EQ(caps.Rewritable, maker == kJvc);
        EXPECT_EQ(caps.AudioLsf, maker != kJvc && maker != kPhilips && maker != kRicoh);
        EXPECT_EQ(caps.Dao.CdTextSupport, maker == kCorvane);
        EXPECT_EQ(caps.Dao.Supported, maker == kYamaha || maker == kPhilips || maker == kJvc || maker == kRicoh);
    }
}

/// The operation code with which the driver reads a sector of this mode.
int readOpcode(VendorRig& rig, TSectorMode mode)
{
    TReadSectorsProc read;
    rig->SelectReadMode(nullptr, mode);
    rig->GetReadRoutine(&read);
    Bytes sector(kSectorBytes);
    EXPECT_EQ(read(0, 1, mode, sector.data()), Result::Done);
    return rig.drive.opcodes().back();
}

/// As for a drive from before the capabilities page, where the database has the last word.
TReaderCaps readerCaps(VendorRig& rig)
{
    rig.drive.fail(op::kModeSense10, sense::kInvalidOpcode);
    TReaderCaps caps{};
    rig->GetCapabilities(&caps);
    return caps;
}

TEST(VendorReading, StartsFromTheMakersDefaults)
{
    const struct
    {
        Maker maker;
        std::uint32_t sectorModes;
        std::uint32_t speeds;
        int audioOpcode;
    } cases[] = {
        {kYamaha, 0x2F6031, 11, 0xD8}, {kPhilips, 0x236031, 7, 0x28}, {kMatsushita, 0x36031, 11, 0xD4},
        {kJvc, 0x36031, 11, 0xD8},     {kMitsumi, 0x36031, 3, 0x28},  {kCorvane, 0x36031, 3, 0xD8},
        {kRicoh, 0x36031, 11, 0xD8},   {kPioneer, 0xB6031, 11, 0xD8},
    };
    for (const auto& expected : cases) {
        VendorRig rig(expected.maker);
        const TReaderCaps caps = readerCaps(rig);
        EXPECT_EQ(caps.SectorModes, expected.sectorModes);
        EXPECT_EQ(caps.AudioSpeeds, expected.speeds);
        EXPECT_EQ(caps.DataSpeeds, expected.speeds);
        EXPECT_EQ(caps.UpcSupport, expected.maker == kYamaha);
        EXPECT_EQ(caps.IsrcSupport, expected.maker == kYamaha);
        EXPECT_EQ(caps.AudioLsf, expected.maker != kPhilips);
        EXPECT_EQ(readOpcode(rig, TSectorMode::Mode1), 0x28);
        EXPECT_EQ(readOpcode(rig, TSectorMode::Mode2Mixed), 0x28);
        EXPECT_EQ(readOpcode(rig, TSectorMode::Audio), expected.audioOpcode);
    }
}

TEST(VendorReading, OnlyJvcTakesItsRoutinesFromTheEntryAndOnlyPioneerTheMisspeltSpeeds)
{
    for (const Maker maker : kMakers) {
        VendorRig rig(maker, {{"ReadDataMode1", 190U},
                              {"ReadAudio", 8U},
                              {"SupportedReadDataSpeed", 1U},
                              {"SupportetReadDataSpeed", 2U}});
        EXPECT_EQ(readOpcode(rig, TSectorMode::Mode1) == 0xBE, maker == kJvc);
        EXPECT_EQ(readOpcode(rig, TSectorMode::Audio) == 0x08, maker == kJvc);
        EXPECT_EQ(readerCaps(rig).DataSpeeds, maker == kPioneer ? 2U : 1U);
    }
}

TEST(VendorReading, SetsTheSpeedInTheMakersPageAndKeepsTestWriting)
{
    const struct
    {
        Maker maker;
        std::uint8_t speed;
        const char* dialogue;
        bool succeeds = true;
    } cases[] = {
        {kYamaha, 2, R"(1A 00 31 00 10 00 < 16: @15 27
                        15 10 00 00 10 00 > 16: @3 08 @10 08 00 31 02 00 11)"},
        {kYamaha, 3, R"(1A 00 31 00 10 00 < 16 !
                        15 10 00 00 10 00 > 16: @3 08 @10 08 00 31 02 00 20)"},
        {kPhilips, 4, R"(1A 00 23 00 14 00 < 20: 13 00 00 08 @12 23 06 01 01 01
                         15 10 00 00 14 00 > 20: @3 08 @12 23 06 04 01 04)"},
        {kPhilips, 3, R"(1A 00 23 00 14 00 < 20: 0B 00 00 00 23 06 01 00 01
                         15 10 00 00 0C 00 > 12: @4 23 06)"},
        {kMatsushita, 0, "15 10 00 00 10 00 > 16: @3 08 @10 08 00 20 02 04"},
        {kJvc, 4, "15 10 00 00 08 00 > 8: @4 31 02 02"},
        {kJvc, 3, "15 10 00 00 08 00 > 8: @4 31 02 FF"},
        {kMitsumi, 2, "15 10 00 00 0C 00 > 12: @4 23 06 01 01"},
        {kCorvane, 4, "15 10 00 00 08 00 > 8: @4 31 02 03"},
        {kCorvane, 1, "15 10 00 00 08 00 > 8: @4 31 02 00 !", false},
        {kRicoh, 4, R"(1A 00 31 00 10 00 < 16: @15 13
                       15 10 00 00 08 00 > 8: @4 31 02 00 41)"},
        {kPioneer, 6, R"(1A 00 23 00 14 00 < 20: @15 81
                         00 00 00 00 00 00
                         15 10 00 00 14 00 > 20: @3 08 @10 08 00 23 06 06 81)"},
        {kPioneer, 2, R"(1A 00 23 00 14 00 < 20
                         00 00 00 00 00 00 !)",
         false},
    };
    for (const auto& test : cases) {
        VendorRig rig(test.maker);
        rig.expect(test.dialogue);
        EXPECT_EQ(rig->ApplyReadSpeed(test.speed), test.succeeds);
    }
}

TEST(VendorWriteMode, TellsTheDriveOfATestWriteAndItsSpeed)
{
    const struct
    {
        Maker maker;
        std::uint8_t speed;
        const char* dialogue;
        RegistryValues values{};
    } cases[] = {
        {kYamaha, 4, "15 10 00 00 18 00 > 24: @3 08 @10 08 00 31 02 00 21 32 06"},
        {kYamaha, 3, "15 10 00 00 18 00 > 24: @3 08 @10 08 00 31 02 00 01 32 06"},
        {kPhilips, 0, R"(1A 00 23 00 14 00 < 20: 13 00 00 08 @12 23 06 04 00 02
                         15 10 00 00 14 00 > 20: @3 08 @10 09 30 23 06 01 01 02)"},
        {kMatsushita, 0, R"(15 10 00 00 08 00 > 8: @4 20 02 01
                            15 10 00 00 08 00 > 8: @4 23 02 03)"},
        {kJvc, 4, R"(15 10 00 00 14 00 > 20: @4 21 01 03 22 07 @16 31 02 02
                     EC 00 00 00 00 00 00 00 00 00 00 00 !)"},
        {kMitsumi, 0, "15 10 00 00 0C 00 > 12: @4 23 06 00 00"},
        {kCorvane,
         255,
         R"(1A 00 22 00 2C 00 < 44: @12 22 1E
            15 10 00 00 24 00 > 36: @4 22 1E C0
            15 10 00 00 10 00 > 16: @4 20 06 00 02 @12 31 02 03)",
         {{"SupportedWriteSpeed", 11U}}},
        {kRicoh, 4, R"(1A 00 31 00 10 00 < 16: 0F 00 00 08
                       15 10 00 00 10 00 > 16: @3 08 @10 09 30 31 02 00 41)"},
        {kPioneer, 0, "15 10 00 00 14 00 > 20: @3 08 @10 08 00 23 06 01 01"},
    };
    for (const auto& test : cases) {
        VendorRig rig(test.maker, test.values);
        rig.expect("00 00 00 00 00 00 ! 28\n 00 00 00 00 00 00\n" + std::string(test.dialogue));
        EXPECT_EQ(rig->SetWriteMode(test.speed, true, WriteMode::TrackAtOnce, 0), Result::Done);
    }
}

// Many languages store true with all bits set.
TEST(VendorWriteMode, TakesAnyTestFlagButZeroForATestWrite)
{
    const auto expectOneTestWrite = [](const auto& commands) {
        EXPECT_EQ(commands(0xFF), commands(1));
        EXPECT_EQ(commands(2), commands(1));
        EXPECT_NE(commands(0), commands(1)) << "the drive is told of a test write";
    };
    for (const Maker maker : kMakers) {
        expectOneTestWrite([maker](ByteBool flag) {
            VendorRig rig(maker);
            return wholeWrite(*rig, rig.drive, flag);
        });
    }
    SCOPED_TRACE("the MMC driver");
    expectOneTestWrite([](ByteBool flag) {
        RecorderRig rig;
        return wholeWrite(*rig, rig.port, flag);
    });
}

TEST(VendorWriteMode, JvcNamesEachWayOfWritingInItsPage)
{
    for (const auto& [mode, type] : {std::pair{WriteMode::SessionAtOnce, "04"},
                                     {WriteMode::DiscAtOnce, "02"},
                                     {WriteMode::Raw, "01"},
                                     {WriteMode::Overwrite, "00"}}) {
        VendorRig rig(kJvc);
        rig.expect("2 x 00 00 00 00 00 00\n 15 10 00 00 14 00 > 20: @4 21 01 00 22 07 00 00 " + std::string(type) +
                   " @16 31 02 01\n EC 00 00 00 00 00 00 00 00 00 00 00");
        EXPECT_EQ(rig->SetWriteMode(2, false, mode, 0), Result::Done) << type;
    }
}

TEST(VendorWriteMode, NeverReportsATestWriteThatTheDriveWasNotToldOf)
{
    for (const Maker maker : kMakers) {
        VendorRig rig(maker);
        rig->SetWriteMode(2, true, WriteMode::TrackAtOnce, 0);
        const Bytes opcodes = rig.drive.opcodes();

        for (int failing = 1; failing < std::ssize(opcodes); ++failing) {
            if (opcodes[failing] == 0xEC)
                continue;
            rig.drive.clearFaults();
            rig.drive.failWhen([](const Command&) { return true; }, sense::kInternalFailure, 1, failing);
            const Result expected = maker == kMitsumi && failing == 1 ? Result::NotReady : Result::DeviceError;
            EXPECT_EQ(rig->SetWriteMode(2, true, WriteMode::TrackAtOnce, 0), expected) << "command " << failing;
        }
    }
}

/// How a drive may fail to take a write mode.
struct ModeFailure
{
    const char* name;
    std::uint8_t opcode;
    std::optional<Sense> sense; ///< none where the ASPI layer raises inside the command, which the library meets as an
                                ///< exception
    Result mitsumiAnswer = Result::DeviceError;

    void applyTo(Target& drive) const
    {
        if (sense) {
            drive.fail(opcode, *sense);
            return;
        }
        drive.failWhen(
            [code = opcode](const Command& command) -> bool {
                if (command.opcode() == code)
                    throw std::runtime_error("the ASPI layer has raised an exception");
                return false;
            },
            sense::kInternalFailure);
    }
};

// A host that goes on regardless would write under whatever page the drive held from before, with the routines that it
// fetched after the refusal or with those of an earlier mode that the drive took.
TEST(VendorWriteMode, LeavesNothingToWriteOrCloseAfterAModeThatTheDriveDidNotTake)
{
    const CueSheet sheet({.tracks = {{.mode = TSectorMode::Audio, .length = 4}}});
    const ModeFailure failures[] = {
        {"the page", op::kModeSelect6, sense::kInvalidFieldInParameters},
        {"not ready", op::kTestUnitReady, sense::kMediumNotPresent, Result::NotReady},
        {"the ASPI layer", op::kModeSelect6, std::nullopt},
    };
    for (const ModeFailure& failure : failures) {
        for (const bool fetchedBefore : {false, true}) {
            for (const Maker maker : kMakers) {
                SCOPED_TRACE(testing::Message() << failure.name << (fetchedBefore ? ", fetched before" : ""));
                const std::vector<std::string> asBefore = [maker] {
                    VendorRig untouched(maker);
                    return wholeWrite(*untouched, untouched.drive, false);
                }();
                VendorRig rig(maker);
                EXPECT_EQ(rig->SetCueSheet(&sheet.record), Result::Done);
                std::optional<WriteRoutines> earlier;
                if (fetchedBefore) {
                    EXPECT_EQ(rig->SetWriteMode(2, false, WriteMode::TrackAtOnce, 0), Result::Done);
                    earlier.emplace(*rig);
                }
                failure.applyTo(rig.drive);
                EXPECT_EQ(rig->SetWriteMode(2, true, WriteMode::TrackAtOnce, 0),
                          maker == kMitsumi ? failure.mitsumiAnswer : Result::DeviceError);
                rig.drive.clearLog();

                const WriteRoutines routines = earlier.value_or(WriteRoutines(*rig));
                const TCueSheetTrack& track = sheet.record.Tracks[0];
                const int lba = track.TrackStart + track.PreGapLength;
                std::intptr_t start = lba;
                Bytes sectors = hostSector(track, lba);
                const auto byteCount = static_cast<std::uint32_t>(sectors.size());
                sectors.resize(kSectorBytes + kSubchannelBytes, 0xEE);
                EXPECT_EQ(routines.step(WriteStep::Begin), Result::NotPossible);
                EXPECT_EQ(routines.step(WriteStep::PreGap), Result::NotPossible);
                EXPECT_EQ(routines.proc(WriteStep::BeginTrack, &start), Result::NotPossible);
                EXPECT_EQ(routines.build(lba, track.SectorMode, sectors.data(), byteCount, 0, nullptr, 0),
                          Result::NotPossible);
                SRB_ExecSCSICmd request{};
                sys::Event event;
                const Result written = routines.write(lba, track.SectorMode, sectors.data(), byteCount, event.handle(),
                                                      &request, true, 0, 0);
                if (written == Result::Done)
                    event.wait();
                EXPECT_EQ(written, Result::NotPossible);
                for (const WriteStep step : {WriteStep::EndTrack, WriteStep::PostGap, WriteStep::Finish})
                    EXPECT_EQ(routines.step(step), Result::NotPossible) << static_cast<int>(step);
                EXPECT_EQ(rig->Fixate(kDiscTypeAudio, false), Result::NotPossible);
                EXPECT_THAT(rig.drive.opcodes(), testing::IsEmpty());

                rig.drive.clearFaults();
                EXPECT_EQ(wholeWrite(*rig, rig.drive, false), asBefore);
            }
        }
    }
}

TEST(VendorWriteMode, PhilipsWritesForRealWithoutItsPage)
{
    VendorRig rig(kPhilips);
    rig.expect(R"(2 x 00 00 00 00 00 00 !
                  2 x 00 00 00 00 00 00
                  1A 00 23 00 14 00 < 20 !)");
    EXPECT_EQ(rig->SetWriteMode(2, false, WriteMode::TrackAtOnce, 0), Result::Done);
    EXPECT_EQ(rig->SetWriteMode(2, false, WriteMode::TrackAtOnce, 0), Result::Done);
}

TEST(VendorWriteMode, RicohKeepsTheDrivesSettingForASpeedWithoutCode)
{
    VendorRig rig(kRicoh);
    rig.expect(R"(2 x 00 00 00 00 00 00
                  1A 00 31 00 10 00 < 16: 0F 01 00 08 @12 B1 02 07 21
                  15 10 00 00 10 00 > 16: 00 01 00 08 @10 09 30 31 02 00 21)");
    EXPECT_EQ(rig->SetWriteMode(3, false, WriteMode::TrackAtOnce, 0), Result::Done);
}

TEST(VendorRezero, MovesTheTrayInTheMakersWay)
{
    const std::string eject = "\n1B 00 00 00 02 00";
    const std::string load = "\n1B 00 00 00 03 00";
    const struct
    {
        Maker maker;
        std::string dialogue;
        Result result = Result::Done;
        std::uint32_t sleep = 0;
    } cases[] = {
        {kYamaha, eject + load + " !"},
        {kPioneer, eject + " !", Result::DeviceError},
        {kPhilips, eject + load + " !" + load + " !", Result::Done, 500},
        {kPhilips, eject + " !", Result::DeviceError},
        {kMitsumi, eject},
        {kMitsumi, eject + " !" + eject + " !", Result::Done, 500},
        {kCorvane, eject + " !"},
        {kRicoh, eject + " !", Result::DeviceError},
        {kMatsushita, "01 00 00 00 00 40"},
        {kJvc, ""},
    };
    for (const auto& test : cases) {
        VendorRig rig(test.maker);
        rig.expect(test.dialogue);
        EXPECT_EQ(timeTakenBy([&] { EXPECT_EQ(rig->Rezero(), test.result); }), test.sleep);
    }
}

TEST(VendorMaintenance, RepairsClosesAndErasesOnlyWhereTheMakerCan)
{
    const std::map<Maker, const char*> dialogues = {
        {kPhilips, "EC 00 00 00 00 00 00 00 00 00 !\n 35 02 00 00 00 00 00 00 00 00 !"},
        {kMatsushita, "5F 00 00 00 00 07 00 00 00 00 !"},
        {kJvc, "A1 01 00 00 00 00 00 00 00 00 00 00"},
    };
    for (const Maker maker : kMakers) {
        VendorRig rig(maker);
        rig.expect(dialogues.contains(maker) ? dialogues.at(maker) : "");
        EXPECT_EQ(rig->RepairTrack(7), ResultOf(maker != kPhilips && maker != kMatsushita));
        EXPECT_EQ(rig->CloseTrack(7), ResultOf(maker != kPhilips));
        EXPECT_EQ(rig->Erase(1), maker == kJvc ? Result::Done : Result::NotPossible);

        SRB_ExecSCSICmd failed{};
        failed.SenseArea[12] = 0xB8;
        EXPECT_EQ(rig->ShouldRetry(&failed), maker == kYamaha);
    }
}

} // namespace
} // namespace drive
