#include "platform/system/Clock.h"
#include "tests/support/drive/library/RecorderRig.h"

#include <gmock/gmock.h>

// How a drive comes by its recorder driver: from its database entry, or from a probe that makes one.

namespace {

using namespace drive;
using namespace support;
using testing::ElementsAre;

std::optional<std::uint32_t> stored(const std::string& name)
{
    return databaseKey(kRecorderKey).value().readAs<std::uint32_t>(name);
}

class DriverSelection : public testing::Test
{
protected:
    InitResult start()
    {
        bus.attach(drive);
        return library.start();
    }

    bool isRecorder() const { return static_cast<bool>(library.device<ICDRDevice>()); }

    CleanDriveRegistry registry;
    SimulatedDrive drive{recorderModel(), quickBlank()};
    AspiBus bus;
    AspiLayer layer{bus};
    DriveLibrary library;
};

TEST_F(DriverSelection, RemembersAProbedRecorderAndDoesNotProbeItAgain)
{
    start();
    EXPECT_TRUE(isRecorder());
    EXPECT_FALSE(library.device()->GetDeviceRecord()->ReadOnlyDrive);
    EXPECT_EQ(stored("Driver"), 0U);

    drive.clearLog();
    start();
    EXPECT_TRUE(isRecorder());
    EXPECT_THAT(drive.opcodes(),
                ElementsAre(op::kInquiry, op::kModeSelect6, op::kModeSelect6, op::kModeSense10, op::kSynchronizeCache));
}

TEST_F(DriverSelection, ForgetsADriveThatCannotWrite)
{
    drive.state().model.writeTypes = {};
    start();
    EXPECT_FALSE(isRecorder());
    EXPECT_TRUE(library.device()->GetDeviceRecord()->ReadOnlyDrive);
    EXPECT_FALSE(databaseKey(kRecorderKey));
}

TEST_F(DriverSelection, FollowsTheDriverNumberOfAnEntry)
{
    for (const auto& [number, records] : {std::pair{0U, true}, {11U, true}, {8U, false}, {10U, false}, {12U, false}}) {
        storeInDatabase(kRecorderKey, {{"Driver", number}});
        start();
        EXPECT_EQ(isRecorder(), records) << number;
    }
}

TEST_F(DriverSelection, FailsOnAValueOfTheWrongTypeEvenIfNothingDependsOnIt)
{
    storeInDatabase(kRecorderKey, {{"Driver", 0U}, {"DriveType", "six"}});
    EXPECT_EQ(start(), InitResult::Failed);
}

TEST_F(DriverSelection, WaitsUpToFifteenSecondsForADriveThatIsBecomingReady)
{
    struct Case
    {
        support::Sense refusal;
        int times;
        std::uint32_t waited;
        bool records;
    };
    for (const Case& c : {Case{sense::kBecomingReady, 3, 300, true}, Case{{0x2, 0, 0}, 150, 15000, true},
                          Case{sense::kBecomingReady, 151, 15000, false}, Case{{0x2, 0x04, 0x02}, 1, 0, false},
                          Case{{0x22, 0x04, 0x08}, 1, 100, true}, Case{sense::kIllegalModeForTrack, 2, 200, true},
                          Case{{0x6, 0x2E, 0}, 1, 100, true}, Case{sense::kMediumMayHaveChanged, 1, 0, false},
                          Case{sense::kInvalidFieldInCdb, 1, 0, false}}) {
        const CleanDriveRegistry unknownAgain;
        drive.fail(op::kModeSense10, c.refusal, c.times);
        const std::uint32_t before = sys::tickCount();
        start();
        EXPECT_EQ(sys::tickCount() - before, c.waited);
        EXPECT_EQ(isRecorder(), c.records);
    }
}

TEST_F(DriverSelection, OffersEachWayOfWritingWithItsOwnBlockLength)
{
    drive.state().model.hasBlockDescriptor = true;
    start();

    std::vector<std::string> offers;
    for (const LoggedCommand& select : drive.log(op::kModeSelect10)) {
        const std::size_t descriptor = select.data.at(7);
        offers.push_back((descriptor != 0 ? toHex(select.data, 14, 2) : "none") + ": " +
                         toHex(select.data, 10 + descriptor, 3));
    }
    EXPECT_THAT(offers,
                ElementsAre("08 00: 01 04 08", "08 00: 41 04 08", "08 00: 11 04 08", "none: 02 00 00", "none: 02 C0 00",
                            "none: 42 00 00", "none: 12 00 00", "09 40: 03 00 01", "09 40: 43 00 01", "09 40: 13 00 01",
                            "09 90: 03 00 02", "09 90: 43 00 02", "09 90: 13 00 02", "08 00: 01 04 08"));
}

TEST_F(DriverSelection, LeavesTheWriteParametersAsItFoundThem)
{
    Bytes& page = drive.state().pages.at(0x05);
    page[3] = 0xC5;
    const Bytes found = page;
    start();
    EXPECT_EQ(toHex(drive.state().pages.at(0x05)), toHex(found));

    // A page that the drive would not take back gives way to the last offer, without its test bit.
    const CleanDriveRegistry unknownAgain;
    drive.state().pages.at(0x05)[4] = 0x07;
    start();
    EXPECT_EQ(toHex(drive.state().pages.at(0x05), 2, 3), "03 00 02");
}

TEST(Probe, RecordsWhatTheDriveAccepts)
{
    using Findings = std::map<std::string, std::optional<std::uint32_t>>;
    const std::pair<void (*)(DriveModel&), Findings> cases[] = {
        {[](DriveModel&) {},
         {{"TAOSupported", 1},
          {"SAOSupported", 1},
          {"DAOSupported", 1},
          {"BurnProofSupport", 1},
          {"DirectWrite", 1},
          {"DVDRBurnProofSupport", 1},
          {"SAOCDTextSupport", 1},
          {"DAOCDTextSupport", 1},
          {"RAWSectorModeSupport", 0x3CC0000},
          {"WriteDataModeType", {}},
          {"RAWSimulationSupport", {}}}},
        {[](DriveModel& model) { model.leavesSessionAtOnceOpen = false; }, {{"SAOSupported", 0}, {"DAOSupported", 1}}},
        {[](DriveModel& model) { model.writeTypes = {WriteType::TrackAtOnce}; },
         {{"DAOSupported", 0}, {"WriteDataModeType", 1}, {"RAWSectorModeSupport", 0}, {"DAOCDTextSupport", {}}}},
        {[](DriveModel& model) { model.rawBlockTypes = {1}; }, {{"RAWSectorModeSupport", 0x1440000}}},
        {[](DriveModel& model) { model.hasUnderrunProtection = false; },
         {{"BurnProofSupport", 0}, {"DAOCDTextSupport", {}}}},
        {[](DriveModel& model) {
             model.hasUnderrunProtection = false;
             model.hasUnderrunPage = true;
         },
         {{"BurnProofSupport", 0}, {"SAOCDTextSupport", 1}, {"DAOCDTextSupport", 1}}},
    };
    for (const auto& [change, findings] : cases) {
        DriveModel model = recorderModel();
        change(model);
        const RecorderRig rig(std::nullopt, {}, model);
        for (const auto& [name, value] : findings)
            EXPECT_EQ(stored(name), value) << name;
    }
}

} // namespace
