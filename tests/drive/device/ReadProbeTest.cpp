#include "drive/device/ReadProbe.h"

#include "platform/system/native/MemoryRegistry.h"
#include "tests/drive/device/ReaderRig.h"

namespace drive {
namespace {

using namespace support;

constexpr const char* kEntry = R"(Reader\EXAMPLE_DVD-ROM_R100\1.00)";
constexpr TTrackEntry kFirstTrack{.Number = 1, .PreGap = kGapUnknown};
constexpr TTrackEntry kSecondTrack{.Number = 2, .Start = 600, .PreGap = 150};

using Findings = std::map<std::string, int>;

Findings findings()
{
    Findings found;
    const auto key = databaseKey(kEntry);
    for (const char* name : {"ReadDataMode1", "ReadDataMode2", "ReadAudio", "CDDAFlags", "ReadSectorModeSupport",
                             "ReadPauseSupport", "UseBCDFormat", "ReadPQOffset1", "ReadPQOffset2", "ReadPQOffsetCDDA",
                             "ReadPWOffset1", "ReadPWOffset2", "ReadPWOffsetCDDA"}) {
        if (const auto value = key ? key->readAs<std::uint32_t>(name) : std::nullopt)
            found[name] = static_cast<int>(*value);
    }
    return found;
}

/// What the probe of the audio disc's second track stores for a drive in either coding, out of step by `offset`.
Findings audioFindings(bool bcd, int offset)
{
    return {{"ReadAudio", 190},
            {"ReadSectorModeSupport", 0xE2001},
            {"UseBCDFormat", bcd},
            {"ReadPQOffsetCDDA", offset},
            {"ReadPWOffsetCDDA", offset}};
}

TEST(ReadProbe, RecordsEveryClassOnTheFirstLayoutReadOnly)
{
    SimulatedReader reader(DriveModel{}, pressedCd({{.type = SectorType::Mode1}, {.type = SectorType::Form1}, {}}));
    TDiscLayout layout{};
    reader->ReadDiscLayout(layout, 0);
    EXPECT_EQ(findings(), (Findings{{"ReadDataMode1", 190},
                                    {"ReadDataMode2", 190},
                                    {"ReadAudio", 190},
                                    {"ReadSectorModeSupport", 0x3EFFFFF},
                                    {"ReadPauseSupport", 1},
                                    {"UseBCDFormat", 1},
                                    {"ReadPQOffset1", 0},
                                    {"ReadPQOffset2", 0},
                                    {"ReadPQOffsetCDDA", 0},
                                    {"ReadPWOffset1", 0},
                                    {"ReadPWOffset2", 0},
                                    {"ReadPWOffsetCDDA", 0}}));

    sys::clearRegistry();
    reader->ReadDiscLayout(layout, 0);
    EXPECT_EQ(findings(), Findings{});

    reader.target.insert(audioDisc());
    reader->ReadDiscLayout(layout, 0);
    EXPECT_EQ(findings().at("ReadAudio"), 190);
}

TEST(ReadProbe, MeasuresASubchannelThatLagsOrRunsAheadInEitherCodingWithOrWithoutACrc)
{
    // A disc with a catalogue number tells it in place of the position about once in a hundred frames, here in the
    // first or the second of the track. The third and fourth digits of the second number read as index 1.
    std::vector<std::pair<std::string, std::set<int>>> discs = {{"0123456789012", {}}};
    for (const char* catalogue : {"0123456789012", "4901234567894"}) {
        for (const int frame : {750, 751})
            discs.emplace_back(catalogue, std::set{frame});
    }

    for (const auto& [catalogue, frames] : discs) {
        Medium disc = audioDisc();
        disc.catalogue = catalogue;
        disc.catalogueFrames = frames;
        for (const auto& [offset, bcd] : {std::pair{0, true}, {2, true}, {1, false}, {-1, true}, {-2, false}}) {
            for (const bool crc : {true, false}) {
                SimulatedReader reader(
                    DriveModel{.hasBcdSubchannel = bcd, .subchannelOffset = offset, .deliversQCrc = crc}, disc);
                EXPECT_EQ(ProbeReadCapabilities(*reader, kSecondTrack, TSectorMode::Audio), Result::Done);
                EXPECT_EQ(findings(), audioFindings(bcd, offset))
                    << catalogue << " at " << testing::PrintToString(frames) << ", offset " << offset << ", CRC "
                    << crc;
                EXPECT_EQ(reader->Settings().Of(SectorClass::Audio).pqOffset, offset);
            }
        }
    }
}

TEST(ReadProbe, PassesOverAFrameThatWasMisread)
{
    // Track 2 begins at 750, at 00:12:00. A scratch there makes the frame of that time read 05. One thirteen sectors
    // on makes the frame number of the relative time, 13, read 03 or, after the drive's conversion to binary, 23. Two
    // sectors later the number is 15, which reads 35 where bit 5 flips.
    const Bytes time = fromHex("00 00 00 00 00 00 00 00 00 05");
    const Bytes bcdNumber = fromHex("00 00 00 00 00 10 00 00 00 00");
    const Bytes binaryNumber = fromHex("00 00 00 00 00 30 00 00 00 00");
    const Bytes laterNumber = fromHex("00 00 00 00 00 20 00 00 00 00");
    const Bytes otherKind = fromHex("03 00 00 00 00 00 00 00 00 00"); // makes a position read as a catalogue frame
    struct Case
    {
        bool bcd;
        int offset;
        int scratched; ///< on the disc, whose sector x comes with the drive's sector x plus the offset
        Bytes flips;
    };
    const Case cases[] = {
        {true, 0, 750, time},      {false, 0, 750, time},         {true, 1, 750, time},
        {true, 0, 763, bcdNumber}, {false, 0, 763, binaryNumber}, {false, -2, 765, laterNumber},
        {true, 0, 763, otherKind}, {false, 0, 763, otherKind},
    };

    for (const auto& [bcd, offset, scratched, flips] : cases) {
        Medium disc = audioDisc();
        disc.scratches[scratched] = flips;
        SimulatedReader reader(DriveModel{.hasBcdSubchannel = bcd, .subchannelOffset = offset}, disc);
        EXPECT_EQ(ProbeReadCapabilities(*reader, kSecondTrack, TSectorMode::Audio), Result::Done);
        EXPECT_EQ(findings(), audioFindings(bcd, offset))
            << (bcd ? "BCD" : "binary") << ", offset " << offset << ", scratch at " << scratched;
        EXPECT_EQ(reader->Settings().bcdSubchannel, bcd);
    }
}

TEST(ReadProbe, StoresNoOffsetThatOnlyMisreadFramesShowOnADriveWhoseCrcFits)
{
    // Every frame that the offset searches read is misread, the first so that its time reads 00:12:05. The frames
    // further on read as recorded, with a CRC that fits.
    const Bytes time = fromHex("00 00 00 00 00 00 00 00 00 05");
    const Bytes zeroByte = fromHex("00 00 00 00 00 00 01 00 00 00");
    for (const bool bcd : {true, false}) {
        Medium disc = audioDisc();
        disc.scratches = {{750, time}, {751, zeroByte}, {752, zeroByte}, {753, zeroByte}};
        SimulatedReader reader(DriveModel{.hasBcdSubchannel = bcd}, disc);
        EXPECT_EQ(ProbeReadCapabilities(*reader, kSecondTrack, TSectorMode::Audio), Result::Done);
        const Findings found = findings();
        for (const char* name : {"ReadPQOffsetCDDA", "ReadPWOffsetCDDA"})
            EXPECT_FALSE(found.contains(name) && found.at(name) != 0)
                << name << " " << found.at(name) << ", BCD " << bcd;
        EXPECT_EQ(found.at("UseBCDFormat"), bcd);
    }
}

TEST(ReadProbe, TriesEachWayToReadAudioFiveTimesInTurn)
{
    ScriptedReader reader("EXAMPLE", "DVD-ROM R100");
    std::uint8_t density = 0;
    reader.target.otherwise([](const Command&) { throw Refusal{sense::kInvalidOpcode}; });
    reader.target.handle({op::kModeSelect6}, [&](const Command& command) { density = command.data[4]; });
    reader.target.handle({op::kRead10}, [&](const Command&) { require(density == 0x82, sense::kIllegalModeForTrack); });

    EXPECT_EQ(ProbeReadCapabilities(*reader, kFirstTrack, TSectorMode::Audio), Result::Done);
    EXPECT_EQ(reader.target.opcodes(), fromHex("BEBEBEBEBE D8D8D8D8D8 D4D4D4D4D4 15 2828282828 15 0808080808 15 28"));
    EXPECT_EQ(reader.sent().back(), "28000000000000001400 < 47040");
    EXPECT_EQ(
        findings(),
        (Findings{{"ReadAudio", 40}, {"CDDAFlags", 130}, {"ReadSectorModeSupport", 0x22001}, {"ReadPauseSupport", 0}}));
}

TEST(ReadProbe, LeavesTheRoutineOpenWhenNothingReads)
{
    SimulatedReader reader(DriveModel{.missingCommands = {op::kReadCd, op::kRead10, op::kRead6}}, mixedDisc());
    EXPECT_EQ(ProbeReadCapabilities(*reader, kFirstTrack, TSectorMode::Mode1), Result::DeviceError);
    EXPECT_EQ(findings(), (Findings{{"ReadSectorModeSupport", 0x22000}, {"ReadPauseSupport", 0}}));
    EXPECT_EQ(reader->Settings().Of(SectorClass::Mode1).routine, ReadRoutine::ReadSectorsCD);
}

TEST(ReadProbe, ProbesOnlyWhatTheEntryLacks)
{
    SimulatedReader reader(DriveModel{.readsFirstPause = false}, mixedDisc());
    reader.configure({{"ReadDataMode1", 190U}});
    storeInDatabase(kEntry, {{"ReadDataMode1", 190U}, {"ReadPQOffset1", 7U}});

    ProbeReadCapabilities(*reader, kFirstTrack, TSectorMode::AudioRawPW);
    ProbeReadCapabilities(*reader, kFirstTrack, TSectorMode::Mode1);
    EXPECT_EQ(reader.sent(), Commands(5, "BE00FFFFFFB5000001F80200 < 2368"));
    EXPECT_EQ(findings(), (Findings{{"ReadDataMode1", 190}, {"ReadPQOffset1", 7}, {"ReadPauseSupport", 0}}));
}

TEST(ReadProbe, KeepsItsFindingsInMemoryWhenTheDatabaseCannotBeWritten)
{
    SimulatedReader reader(DriveModel{}, audioDisc());
    sys::denyRegistryWrites(sys::RegistryRoot::LocalMachine);
    EXPECT_EQ(ProbeReadCapabilities(*reader, kFirstTrack, TSectorMode::Audio), Result::Done);
    EXPECT_EQ(findings(), Findings{});
    EXPECT_TRUE(reader->SelectReadMode(TSectorMode::AudioPQ));
    sys::clearRegistry();
}

} // namespace
} // namespace drive
