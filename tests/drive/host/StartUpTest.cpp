#include "drive/scsi/FixedText.h"
#include "tests/support/drive/AspiLayer.h"
#include "tests/support/drive/ScriptedTarget.h"
#include "tests/support/drive/SimulatedDrive.h"
#include "tests/support/drive/library/DriveLibrary.h"
#include "tests/support/drive/library/DriveRegistry.h"

#include <gmock/gmock.h>

// Runs natively under the sanitizers, and through the DLL with the real registry and the real resources.

namespace drive {
namespace {

using namespace support;

class StartUp : public testing::Test
{
protected:
    /// Adapter and target of every drive in the list.
    std::vector<std::pair<int, int>> addresses() const
    {
        std::vector<std::pair<int, int>> found;
        for (int i = 0; i < library.devices()->GetCount(); ++i) {
            const TDeviceRecord& record = *library.device(i)->GetDeviceRecord();
            found.emplace_back(record.Adapter, record.Target);
        }
        return found;
    }

    /// The key text, and the message if there is one.
    static std::string decode(IBlockDevice& device, support::Sense sense)
    {
        const Bytes data = sense.data();
        TSenseText request{
            .Header = {.Code = RequestCode::DecodeSense}, .Sense = data.data(), .Found = 77, .Message = {'?'}};
        EXPECT_EQ(device.DeviceRequest(&request.Header), Result::Done);
        EXPECT_EQ(request.Found, request.Message[0] != '?');
        return TextOf(request.KeyText) + (request.Found ? ": " + TextOf(request.Message) : "");
    }

    CleanDriveRegistry registry;
    SimulatedDrive reader{DriveModel{}, audioDisc()};
    AspiBus bus;
    AspiLayer layer{bus};
    DriveLibrary library;
};

TEST_F(StartUp, RefusesARecordOfAnotherSizeOrVersion)
{
    constexpr std::uint32_t kShortest = offsetof(TDriverInitRecord, Flags);
    EXPECT_EQ(library.init(nullptr), InitResult::RecordRefused);
    for (const TDriverInitRecord& record :
         std::initializer_list<TDriverInitRecord>{{.StructSize = sizeof(TDriverInitRecord) + 1},
                                                  {.StructSize = 0x80000030},
                                                  {.StructSize = kShortest - 1},
                                                  {.Version = 6},
                                                  {.Version = 8}}) {
        EXPECT_EQ(library.start(record), InitResult::RecordRefused);
        EXPECT_FALSE(library.devices());
    }
}

TEST_F(StartUp, ReadsNoMoreOfTheRecordThanItsSize)
{
    bus.attach(reader);
    const auto fillsSpeedList = [&](std::uint32_t size) {
        EXPECT_EQ(library.start({.StructSize = size, .Flags = kInitSpeedLists}), InitResult::Done);
        TSpeedList speeds{};
        TReaderCaps caps{.SpeedList = &speeds};
        library.device()->GetCapabilities(&caps);
        return speeds.Valid;
    };
    EXPECT_TRUE(fillsSpeedList(offsetof(TDriverInitRecord, Reserved)));
    EXPECT_FALSE(fillsSpeedList(offsetof(TDriverInitRecord, Flags)));
}

TEST_F(StartUp, ScansEveryTargetOfTheCountedAndTheHiddenAdapters)
{
    bus.addAdapter(0, {.targetCount = 16});
    bus.addAdapter(1, {.targetCount = 0});
    bus.addAdapter(2, {.targetCount = 3, .inquiryStatus = SrbStatus::InvalidAdapter});
    bus.addAdapter(130, {.inquiryStatus = SrbStatus::InvalidAdapter});
    for (const BusAddress address :
         {BusAddress{0, 15}, {0, 2}, {1, 7}, {1, 8}, {2, 1}, {128, 0}, {130, 0}, {137, 4}, {138, 0}})
        bus.attach(reader, address);
    bus.completeLater();

    ASSERT_EQ(library.start(), InitResult::Done);
    EXPECT_EQ(addresses(), (std::vector<std::pair<int, int>>{{0, 2}, {0, 15}, {1, 7}, {2, 1}, {128, 0}, {137, 4}}));
    EXPECT_EQ(library.changers()->GetCount(), 0);
}

TEST_F(StartUp, LeavesExcludedAdaptersAndOtherDevicesAlone)
{
    storeInDatabase("", {{"ExcludedAdapters", "atapi,sixteen-letters!"}});
    bus.addAdapter(0, {.identifier = "ATAPI"});
    bus.addAdapter(2, {.identifier = "SIXTEEN-LETTERS!"});
    bus.attach(reader, {0, 0});
    bus.attach(reader, {2, 0});

    std::deque<ScriptedTarget> others;
    for (const std::uint8_t type : {0x00, 0x01, 0x04, 0x05, 0x08, 0x25}) {
        others.emplace_back("OTHER", "Device", "1.00", type);
        bus.attach(others.back(), {1, static_cast<std::uint8_t>(others.size())});
    }

    ASSERT_EQ(library.start(), InitResult::Done);
    EXPECT_EQ(addresses(), (std::vector<std::pair<int, int>>{{1, 3}, {1, 4}}));
    EXPECT_THAT(reader.log(), testing::IsEmpty());
    EXPECT_THAT(databaseKey("Writer")->subkeyNames(), testing::IsEmpty());
}

TEST_F(StartUp, ConfiguresAReaderFromItsWriterEntryBeforeItsReaderEntry)
{
    bus.attach(reader);
    const auto sectorModes = [&] {
        EXPECT_EQ(library.start(), InitResult::Done);
        EXPECT_FALSE(library.device<ICDRDevice>());
        TReaderCaps caps{};
        library.device()->GetCapabilities(&caps);
        return caps.SectorModes;
    };

    EXPECT_EQ(sectorModes(), 0x22001U);
    storeInDatabase(R"(Reader\EXAMPLE_DVD-ROM)", {{"ReadSectorModeSupport", 2U}});
    EXPECT_EQ(sectorModes(), 0x22003U);
    for (const std::uint32_t noDriver : {8U, 10U, 12U}) {
        storeInDatabase(R"(Writer\EXAMPLE_DVD-ROM_R100)", {{"Driver", noDriver}, {"ReadSectorModeSupport", 4U}});
        EXPECT_EQ(sectorModes(), 0x22005U);
    }
}

TEST_F(StartUp, PicksUpWhatTheReadProbeFoundLastTime)
{
    // Beside a model that has no key yet: one whose vendor and product are too short to name a key, one that its
    // writer entry configures, and one whose reader key names its revision as well.
    SimulatedDrive shortName{DriveModel{.vendor = "ACME", .product = "CDRW"}, audioDisc()};
    SimulatedDrive noRecorder{DriveModel{.product = "CD-ROM R8"}, audioDisc()};
    SimulatedDrive oneRevision{DriveModel{.product = "CD-ROM R9"}, audioDisc()};
    storeInDatabase(R"(Writer\EXAMPLE_CD-ROM_R8)", {{"Driver", 8U}});
    storeInDatabase(R"(Reader\EXAMPLE_CD-ROM_R9_______1.00)");
    const std::array drives{&reader, &shortName, &noRecorder, &oneRevision};
    for (std::uint8_t target = 0; target < drives.size(); ++target)
        bus.attach(*drives[target], {0, target});

    // Two sectors of track 2, or nothing when the mode is refused.
    const auto readAudio = [&](int index, TSectorMode mode) {
        constexpr std::size_t kRoomForPQ = 2352 + 16;
        const auto device = library.device(index);
        if (!device->SelectReadMode(nullptr, mode))
            return Bytes();
        TReadSectorsProc read;
        device->GetReadRoutine(&read);
        Bytes sectors(2 * kRoomForPQ);
        return read(750, 2, mode, sectors.data()) == Result::Done ? sectors : Bytes();
    };

    library.start();
    std::vector<std::pair<Bytes, Bytes>> firstReads;
    for (int index = 0; index < std::ssize(drives); ++index) {
        EXPECT_TRUE(readAudio(index, TSectorMode::AudioPQ).empty());
        TDiscLayout layout{};
        library.device(index)->ReadDiscLayout(&layout, 0);
        firstReads.emplace_back(readAudio(index, TSectorMode::Audio), readAudio(index, TSectorMode::AudioPQ));
        EXPECT_FALSE(firstReads.back().second.empty()) << index;
    }

    library.start();
    for (int index = 0; index < std::ssize(drives); ++index) {
        drives[index]->clearLog();
        TDiscLayout layout{};
        library.device(index)->ReadDiscLayout(&layout, 0);
        EXPECT_THAT(drives[index]->log(op::kReadCd), testing::IsEmpty()) << index;
        EXPECT_TRUE(std::pair(readAudio(index, TSectorMode::Audio), readAudio(index, TSectorMode::AudioPQ)) ==
                    firstReads[index])
            << index;
    }
}

TEST_F(StartUp, TakesNoMoreThanItsFindingsFromTheKeyThatTheReadProbeMade)
{
    bus.attach(reader);
    const auto capabilities = [&] {
        EXPECT_EQ(library.start(), InitResult::Done);
        TReaderCaps caps{};
        library.device()->GetCapabilities(&caps);
        return caps;
    };
    const auto audioOffsets = [](const TReaderCaps& caps) {
        return std::array<int, 2>{caps.PQOffsets.Audio, caps.PWOffsets.Audio};
    };
    const std::string probesKey = R"(Reader\EXAMPLE_DVD-ROM_R100)";
    const RegistryValues bigEndianNoCdText{{"ReadAudioFormatLSF", 0U}, {"CDTextSupport", 0U}};

    struct Layout
    {
        const char* served; ///< before the probe
        std::vector<std::pair<std::string, RegistryValues>> keys;
        bool audioLsf;
        bool cdText;
    };
    for (const auto& [served, keys, audioLsf, cdText] : std::initializer_list<Layout>{
             {"by a family key", {{R"(Reader\EXAMPLE_DVD-ROM)", bigEndianNoCdText}}, false, false},
             {"by a writer entry",
              {{R"(Writer\EXAMPLE_DVD-ROM_R100)", {{"Driver", 8U}, {"ReadAudioFormatLSF", 0U}}}},
              false,
              true},
             {"by no key", {}, true, false},
             // A value stored there by hand makes the key serve the drive as the longest that begins its name.
             {"by the model key",
              {{R"(Reader\EXAMPLE_DVD-ROM)", bigEndianNoCdText}, {probesKey + R"(\0.90)", {{"CDTextSupport", 0U}}}},
              true,
              false},
         }) {
        SCOPED_TRACE(served);
        const CleanDriveRegistry clean;
        for (const auto& [key, values] : keys)
            storeInDatabase(key, values);
        const TReaderCaps before = capabilities();
        TDiscLayout layout{};
        library.device()->ReadDiscLayout(&layout, 0);
        ASSERT_TRUE(databaseKey(probesKey + R"(\1.00)"));

        const TReaderCaps after = capabilities();
        for (const TReaderCaps& caps : {before, after}) {
            EXPECT_EQ(caps.AudioLsf, audioLsf);
            EXPECT_EQ(caps.CdTextSupport, cdText);
        }
        EXPECT_EQ(audioOffsets(before), (std::array{-1, -1}));
        EXPECT_EQ(audioOffsets(after), (std::array{0, 0}));
        EXPECT_EQ(after.SectorModes & ~before.SectorModes, SectorModeMask(TSectorMode::AudioPQ, TSectorMode::AudioPW));
    }
}

TEST_F(StartUp, ServesNoOtherModelFromTheKeyThatTheReadProbeMade)
{
    // The key of the first model's vendor and product begins the name of the second, whose family key configures it.
    SimulatedDrive sibling{DriveModel{.product = "DVD-ROM R100A"}, audioDisc()};
    bus.attach(reader, {0, 0});
    bus.attach(sibling, {0, 1});
    storeInDatabase(R"(Reader\EXAMPLE_DVD-ROM)", {{"ReadAudioFormatLSF", 0U}, {"CDTextSupport", 0U}});
    const auto siblingCaps = [&] {
        EXPECT_EQ(library.start(), InitResult::Done);
        TReaderCaps caps{};
        library.device(1)->GetCapabilities(&caps);
        return caps;
    };

    const TReaderCaps before = siblingCaps();
    TDiscLayout layout{};
    library.device(0)->ReadDiscLayout(&layout, 0);
    ASSERT_TRUE(databaseKey(R"(Reader\EXAMPLE_DVD-ROM_R100\1.00)"));

    const TReaderCaps after = siblingCaps();
    for (const TReaderCaps& caps : {before, after}) {
        EXPECT_FALSE(caps.AudioLsf);
        EXPECT_FALSE(caps.CdTextSupport);
        EXPECT_EQ(caps.PQOffsets.Audio, -1);
        EXPECT_EQ(caps.SectorModes, before.SectorModes);
    }
}

TEST_F(StartUp, FailsOnAValueOfTheWrongTypeOrALayerThatGivesUp)
{
    bus.attach(reader);
    storeInDatabase(R"(Reader\EXAMPLE_DVD-ROM)", {{"MaxReadSpeed", "fast"}});
    EXPECT_EQ(library.start(), InitResult::Failed);
    EXPECT_FALSE(library.devices());

    storeInDatabase(R"(Reader\EXAMPLE_DVD-ROM)", {{"MaxReadSpeed", 4U}});
    bus.failSupportQuery(SrbStatus::Error, 3);
    EXPECT_EQ(library.start(), InitResult::Done);
    EXPECT_EQ(library.start(), InitResult::Failed);
    EXPECT_EQ(library.start(), InitResult::NoAspiLayer);
}

TEST_F(StartUp, MayBeRepeatedAndLeavesTheHostsReferencesUsable)
{
    bus.attach(reader);
    EXPECT_EQ(library.done(), 0);

    TDriverInitRecord record;
    ASSERT_EQ(library.init(&record), InitResult::Done);
    const Ref firstList(record.Devices);
    const auto firstDevice = firstList->GetItem(0).As<ICDRomDevice>();
    EXPECT_EQ(library.done(), 0);
    EXPECT_EQ(library.done(), 0);
    EXPECT_TRUE(firstDevice->TestUnitReady());

    ASSERT_EQ(library.init(&record), InitResult::Done);
    EXPECT_NE(record.Devices->GetItem(0).As<ICDRomDevice>().Get(), firstDevice.Get());
    EXPECT_TRUE(firstDevice->TestUnitReady());

    // The library's own reference remains, and on the first list ours; the record's went when it was filled again.
    EXPECT_EQ(Ref(firstList).Detach()->Release(), 2U);
    EXPECT_EQ(record.Devices->Release(), 1U);
    EXPECT_EQ(record.JukeBoxes->Release(), 1U);
}

TEST_F(StartUp, YieldsListsThatCheckTheIndex)
{
    bus.attach(reader);
    library.start();
    for (const std::int32_t index : {-1, 1, INT32_MAX, INT32_MIN})
        EXPECT_FALSE(library.devices()->GetItem(index)) << index;
    EXPECT_FALSE(library.changers()->GetItem(0));
    EXPECT_TRUE(library.devices().As<IDispatch>());
    EXPECT_FALSE(library.devices().As<IBlockDevice>());
}

TEST_F(StartUp, YieldsDevicesThatSurviveNullArguments)
{
    bus.attach(reader);
    library.start();
    const auto device = library.device();
    reader.clearLog();

    device->GetCapabilities(nullptr);
    EXPECT_EQ(device->ReadDiscLayout(nullptr, 0), Result::Exception);
    EXPECT_FALSE(device->ReadTOC(nullptr));
    EXPECT_FALSE(device->ModeSense10(nullptr, 42, 0x2A));
    EXPECT_EQ(device->ReaderRequest(nullptr), Result::DeviceError);

    TReadSectorsProc read;
    device->GetReadRoutine(&read);
    EXPECT_FALSE(read);
    device->SelectReadMode(nullptr, TSectorMode::Mode1);
    device->GetReadRoutine(&read);
    EXPECT_EQ(read(0, 1, TSectorMode::Mode1, nullptr), Result::DeviceError);
    EXPECT_EQ(read(0, -1, TSectorMode::Mode1, &read), Result::DeviceError);
    EXPECT_THAT(reader.log(), testing::IsEmpty());
}

TEST_F(StartUp, LoadsTheSenseTextsUntilTheHostIsDone)
{
    bus.attach(reader);
    library.start();
    const auto device = library.device();

    EXPECT_EQ(decode(*device, {0, 0x00, 0x00}), "NO SENSE: NO ADDITIONAL SENSE INFORMATION");
    EXPECT_EQ(decode(*device, {0x25, 0x24, 0x00}), "25: INVALID FIELD IN CDB");
    EXPECT_EQ(decode(*device, {3, 0x11, 0x05}), "MEDIUM ERROR: L-EC UNCORRECTABLE ERROR");
    EXPECT_EQ(decode(*device, {1, 0x73, 0x06}), "RECOVERED ERROR: PROGRAM MEMORY AREA/RMA IS (almost) FULL");
    EXPECT_EQ(decode(*device, {9, 0x40, 0x00}), "09");
    EXPECT_EQ(decode(*device, {14, 0xFF, 0xFF}), "MISCOMPARE");

    library.done();
    EXPECT_EQ(decode(*device, {5, 0x24, 0x00}), "ILLEGAL REQUEST");
}

TEST(Loading, SuspendsThePlayVerbUntilUnloadingAndFailsOnAMalformedSetting)
{
    const auto playVerb = [] {
        return sys::RegistryKey::open(sys::RegistryRoot::ClassesRoot, R"(AudioCD\shell)")->readAs<std::string>("");
    };
    const CleanDriveRegistry registry;
    storeValues(sys::RegistryRoot::ClassesRoot, R"(AudioCD\shell)", {{"", "rip"}});
    {
        const DriveLibrary library;
        EXPECT_EQ(playVerb(), "");
    }
    EXPECT_EQ(playVerb(), "play");

    storeSettings({{"Developer", 1U}});
    EXPECT_ANY_THROW(DriveLibrary());
    EXPECT_EQ(playVerb(), "play");
}

} // namespace
} // namespace drive
