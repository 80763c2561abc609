#include "platform/system/Event.h"
#include "tests/drive/host/ForeignCall.h"
#include "tests/support/drive/library/RecorderRig.h"

#include <gmock/gmock.h>

#include <fstream>

// Writing through the real DLL.

namespace support {
namespace {

using drive::TSectorMode;
using drive::WriteMode;
using testing::ElementsAre;

/// Under Wine every poll of a busy drive takes its real second and a half.
DriveModel neverBusy()
{
    DriveModel model = recorderModel();
    model.busyPolls = 0;
    return model;
}

TEST(RecorderDll, BurnsWithSeveralRequestBlocksInFlight)
{
    const DiscPlan cd{.tracks = {{TSectorMode::Mode1, 30, 150, 2}, {TSectorMode::Audio, 30}},
                      .cdTextPacks = cdTextPacks(9)};
    const std::tuple<Medium, WriteMode, DiscPlan> cases[] = {
        {quickBlank(), WriteMode::TrackAtOnce, cd},
        {quickBlank(), WriteMode::DiscAtOnce, cd},
        {quickBlank(), WriteMode::Raw, cd},
        {formattedMedium(Profile::DvdRam), WriteMode::Overwrite, dvdPlan(30)},
    };
    for (const auto& [medium, mode, plan] : cases) {
        SCOPED_TRACE(static_cast<int>(mode));
        RecorderRig rig(medium, {}, neverBusy());
        rig.port.stopLogging();
        rig.bus.completeLater();

        // From a track's first block on, the bus completes nothing until the host has handed over all that it has.
        std::size_t mostPending = 0;
        const auto pileUp = [&](int inFlight) {
            mostPending = std::max(mostPending, rig.bus.pendingCount());
            if (inFlight == 0)
                rig.bus.hold();
            else if (inFlight == kBlocksInFlight)
                rig.bus.release();
        };
        const CueSheet sheet(plan);
        EXPECT_EQ(burn(*rig, sheet, mode, {.onProgress = pileUp}), std::nullopt);
        EXPECT_EQ(mostPending, std::size_t{kBlocksInFlight});
        EXPECT_EQ(rig.layout().TrackCount, sheet.record.NumOfTracks);
        EXPECT_EQ(firstDifference(*rig, sheet), std::nullopt);
    }
}

TEST(RecorderDll, BurnsADvdInPackets)
{
    RecorderRig rig(blankMedium(Profile::DvdPlusR), {}, neverBusy());
    rig.bus.completeLater();
    const CueSheet sheet(dvdPlan(37));
    EXPECT_EQ(burn(*rig, sheet, WriteMode::DiscAtOnce), std::nullopt);
    EXPECT_EQ(firstDifference(*rig, sheet), std::nullopt);
}

TEST(RecorderDll, AnswersAtEveryTablePositionAndCleansUpTheStack)
{
    constexpr std::uint32_t kRubbish = 0xABCDEF00;
    RecorderRig rig(quickBlank(Profile::CdRw), {}, neverBusy());
    void* const recorder = &*rig;

    Bytes caps(370);
    EXPECT_EQ(callMethod(recorder, 48, {caps.data()}), 0U);
    EXPECT_EQ(toHex(caps, 0, 8), "72 01 00 00 50 06 0A 4D");
    EXPECT_EQ(callMethod(recorder, 50), 22U);
    EXPECT_EQ(callMethod(recorder, 51, {1}), 16U);
    EXPECT_EQ(callMethod(recorder, 57, {7}), 0U);
    std::array<std::uint32_t, 2> capacity{};
    EXPECT_EQ(callMethod(recorder, 58, {capacity.data()}), 0U);
    EXPECT_GT(capacity[0], 0U);
    std::array<std::uint32_t, 3> request = {0, 2000, 7};
    EXPECT_EQ(callMethod(recorder, 62, {request.data()}), 0U);
    EXPECT_EQ(request[2], 0U);

    const CueSheet sheet({{{TSectorMode::Mode2Mixed, 1}}});
    EXPECT_EQ(callMethod(recorder, 55, {&sheet.record}), 0U);
    EXPECT_EQ(callMethod(recorder, 49, {kRubbish | 4, kRubbish, kRubbish, kRubbish}), 0U);
    std::array<std::array<void*, 2>, 3> routines{};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(callMethod(recorder, 59 + i, {routines[i].data()}), 0U);
    const auto& [proc, builder, writer] = routines;

    std::int32_t start = -1;
    EXPECT_EQ(callStdcall(proc[0], {proc[1], kRubbish | 3, &start}), 0U);
    EXPECT_EQ(start, 0);
    Bytes sector = hostSector(sheet.record.Tracks[0], 0);
    Bytes block(80);
    sys::Event event;
    EXPECT_EQ(callStdcall(builder[0], {builder[1], 0, kRubbish | 13, sector.data(), 2336, 0, 0, 0}), 0U);
    EXPECT_EQ(callStdcall(writer[0],
                          {writer[1], 0, kRubbish | 13, sector.data(), 2336, event.handle(), block.data(), 0, 0, 0}),
              0U);
    event.wait();
    EXPECT_EQ(block[1], 1);
    EXPECT_EQ(callMethod(recorder, 56, {block.data()}) & 0xFF, 0U);

    EXPECT_EQ(callStdcall(proc[0], {proc[1], kRubbish | 4, &start}), 0U);
    EXPECT_EQ(callMethod(recorder, 52, {1}), 0U);
    EXPECT_EQ(callMethod(recorder, 53, {kRubbish | 0x20, kRubbish}), 0U);
    EXPECT_TRUE(rig.medium().isComplete);
    EXPECT_EQ(firstDifference(*rig, sheet), std::nullopt);
    EXPECT_EQ(callMethod(recorder, 54, {kRubbish | 1}), 0U);
    EXPECT_TRUE(rig.medium().isBlank());
}

TEST(RecorderDll, AppendsCueSheetsToAFileForDevelopersOnly)
{
    const auto headingsAfterTwoSheets = [](const char* developer) {
        constexpr const char* kPath = R"(C:\CueSheet.txt)";
        std::remove(kPath);
        const CleanDriveRegistry registry;
        storeSettings({{"Developer", developer}});
        SimulatedDrive unit(recorderModel());
        AspiBus bus;
        bus.attach(unit);
        const AspiLayer layer(bus);
        DriveLibrary library;
        library.start();
        const CueSheet sheet(dvdPlan(1));
        for (int i = 0; i < 2; ++i)
            library.device<drive::ICDRDevice>()->SetCueSheet(&sheet.record);

        std::vector<std::string> headings;
        std::ifstream file(kPath, std::ios::binary);
        for (std::string line; std::getline(file, line);) {
            if (line.starts_with("Cue Sheet: "))
                headings.push_back(line);
        }
        return headings;
    };
    const auto isDated = testing::AllOf(testing::ContainsRegex(R"(\d\d\d\d.* \d+:\d\d:\d\d)"), testing::EndsWith("\r"));
    EXPECT_THAT(headingsAfterTwoSheets("True"), ElementsAre(isDated, isDated));
    EXPECT_THAT(headingsAfterTwoSheets("False"), ElementsAre());
}

} // namespace
} // namespace support
