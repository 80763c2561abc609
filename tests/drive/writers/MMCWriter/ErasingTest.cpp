#include "tests/support/drive/library/RecorderRig.h"

#include <gmock/gmock.h>

namespace {

using namespace drive;
using namespace support;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

constexpr std::uint32_t kAtOnce = 0x80000000;
constexpr std::uint32_t kToCompletion = 0x80000001;

const std::string kDvdPlusRwFormat = "format 00 82 00 08 00 23 05 40 98 00 00 00";
const std::string kDvdRamFormat = "format 00 82 00 08 00 23 05 40 00 00 08 00";
const std::string kQuickFormat = "format 00 A2 00 08 00 00 10 00 54 00 00 10";
const std::string kQuickGrow = "format 00 A2 00 08 00 00 10 00 4C 00 00 10";

/// What was done to the medium, in order; a run of writes counts once.
std::vector<std::string> treatment(const RecorderRig& rig)
{
    std::vector<std::string> steps;
    for (const LoggedCommand& command : rig.port.log()) {
        if (command.opcode() == op::kBlank)
            steps.push_back("blank " + toHex(command.cdb, 1, 1));
        else if (command.opcode() == op::kFormatUnit)
            steps.push_back("format " + toHex(command.data));
        else if (command.opcode() == op::kWrite10 && (steps.empty() || steps.back() != "write"))
            steps.emplace_back("write");
    }
    return steps;
}

Result format(const RecorderRig& rig, std::uint8_t kind, std::uint32_t completion = 0)
{
    TFormatRequest request{.Header = {.Code = RequestCode::Format}, .Kind = kind, .Completion = completion};
    return rig->WriterRequest(&request.Header);
}

Medium filled(Medium medium)
{
    for (int lba = 0; lba < 520; ++lba)
        medium.frames[lba] = {SectorType::Mode1, pressedData(lba, 2048)};
    return medium;
}

Medium filled(Profile profile)
{
    return filled(formattedMedium(profile));
}

/// A DVD-RW in restricted overwrite of which only the start is formatted.
Medium partlyFormatted(bool isOpen)
{
    Medium medium = blankMedium(Profile::DvdRwOverwrite);
    medium.addTrack({.end = 1024, .isOpen = isOpen});
    if (!isOpen)
        medium.closeSession(0, false);
    return medium;
}

TEST(Erase, DoesWhatTheMediumNeedsAndWaitsForIt)
{
    const std::tuple<Medium, int, Result, std::vector<std::string>> cases[] = {
        {quickBlank(Profile::CdRw), 0x101, Result::Done, {"blank 11"}},
        {quickBlank(Profile::DdcdRw), 0, Result::Done, {"blank 10"}},
        {quickBlank(Profile::CdRw), 7, Result::DeviceError, {"blank 17"}},
        {blankMedium(Profile::DvdRw), 0, Result::Done, {"blank 10"}},
        {blankMedium(Profile::DvdPlusRw), 0, Result::Done, {kDvdPlusRwFormat}},
        {formattedMedium(Profile::DvdPlusRw), 5, Result::Done, {}},
        {blankMedium(Profile::DvdRam), 5, Result::Done, {kDvdRamFormat}},
        {quickBlank(Profile::CdR), 0, Result::NotPossible, {}},
        {blankMedium(Profile::DvdPlusR), 0, Result::NotPossible, {}},
    };
    for (const auto& [medium, kind, expected, steps] : cases) {
        SCOPED_TRACE(static_cast<int>(medium.profile));
        RecorderRig rig(medium);
        EXPECT_EQ(rig->Erase(kind), expected);
        EXPECT_THAT(treatment(rig), ElementsAreArray(steps));
        EXPECT_EQ(rig.drive.state().busyPollsLeft, 0);
        EXPECT_NE(rig.medium().backgroundFormat, BackgroundFormat::Running);
    }
}

TEST(Erase, QuicklyClearsOnlyTheSectorsByWhichADvdPlusRwsFileSystemIsFound)
{
    for (const bool hasAnchor : {true, false}) {
        Medium before = filled(Profile::DvdPlusRw);
        const Bytes tag =
            fromHex(hasAnchor ? "0200 00000000000000000000 00010000" : "0200 00000000000000000000 00020000");
        std::ranges::copy(tag, before.frames[256].bytes.begin());
        RecorderRig rig(before);
        EXPECT_EQ(rig->Erase(1), Result::Done);

        for (const auto& [lba, frame] : rig.medium().frames) {
            const bool isCleared = lba == 16 || (lba == 256 && hasAnchor);
            ASSERT_EQ(frame.bytes, isCleared ? Bytes(2048) : before.frames.at(lba).bytes) << lba;
        }
        EXPECT_EQ(rig.layout().DiscStatus, kDiscEmpty);
    }
}

TEST(Erase, IsNotReportedDoneWhenTheSectorsWereNotCleared)
{
    const std::tuple<Profile, std::uint8_t, int, Result> cases[] = {
        {Profile::DvdPlusRw, op::kRead10, 1, Result::DeviceError},
        {Profile::DvdPlusRw, op::kWrite10, 1, Result::Done},
        {Profile::DvdPlusRw, op::kWrite10, 2, Result::DeviceError},
        {Profile::DvdRam, op::kWrite10, 1, Result::DeviceError},
        {Profile::DvdRam, op::kSynchronizeCache, 1, Result::DeviceError},
        {Profile::DvdRwOverwrite, op::kWrite10, 1, Result::DeviceError},
        {Profile::DvdRwOverwrite, op::kModeSense10, 1, Result::DeviceError},
    };
    for (const auto& [profile, failing, times, expected] : cases) {
        RecorderRig rig(filled(profile));
        rig.port.fail(failing, sense::kWriteError, times);
        EXPECT_EQ(format(rig, 1), expected) << static_cast<int>(profile) << ", " << +failing;
    }
}

TEST(FormatRequest, FollowsTheMediumItsStateAndTheCompletionOption)
{
    Medium formatting = formattedMedium(Profile::DvdPlusRw);
    formatting.backgroundFormat = BackgroundFormat::Running;
    const std::tuple<Medium, std::uint8_t, std::uint32_t, Result, std::vector<std::string>> cases[] = {
        {quickBlank(Profile::CdRw), 1, kAtOnce, Result::Done, {"blank 11"}},
        {quickBlank(Profile::CdRw), 0, kToCompletion, Result::Done, {"blank 00"}},
        {quickBlank(Profile::CdRw), 0, 1, Result::Done, {"blank 10"}},
        {quickBlank(Profile::CdR), 0, 0, Result::NotPossible, {}},
        {blankMedium(Profile::DvdPlusRw), 1, kAtOnce, Result::Done, {kDvdPlusRwFormat}},
        {formatting, 0, 0, Result::DeviceError, {}},
        {formattedMedium(Profile::DvdPlusRw), 0, 0, Result::Done, {kDvdPlusRwFormat}},
        {formattedMedium(Profile::DvdPlusRw), 10, 0, Result::Done, {"write"}},
        {formattedMedium(Profile::DvdPlusRw), 1, kAtOnce, Result::DeviceError, {}},
        {formattedMedium(Profile::DvdPlusRw), 2, 0, Result::DeviceError, {}},
        {blankMedium(Profile::DvdRam), 0, 0, Result::Done, {kDvdRamFormat}},
        {blankMedium(Profile::DvdRam), 0, kAtOnce, Result::DeviceError, {}},
        {blankMedium(Profile::DvdRam), 1, kToCompletion, Result::Done, {"write"}},
        {blankMedium(Profile::DvdRam), 2, 0, Result::Done, {}},
        {blankMedium(Profile::DvdRw), 11, 0, Result::Done, {"blank 10"}},
        {blankMedium(Profile::DvdRw), 0, kToCompletion, Result::Done, {"blank 00"}},
        {blankMedium(Profile::DvdRw), 1, 0, Result::Done, {"blank 11", kQuickFormat}},
        {blankMedium(Profile::DvdRw), 10, kAtOnce, Result::DeviceError, {}},
        {blankMedium(Profile::DvdRw), 2, 0, Result::Done, {}},
        {partlyFormatted(true), 1, 0, Result::Done, {"write"}},
        {partlyFormatted(true), 10, 0, Result::Done, {}},
        {partlyFormatted(false), 1, 0, Result::Done, {kQuickGrow, "write"}},
        {partlyFormatted(false), 10, 0, Result::Done, {kQuickGrow}},
    };
    for (const auto& [medium, kind, completion, expected, steps] : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(medium.profile) << ", kind " << +kind);
        RecorderRig rig(medium);
        rig.medium() = medium;
        rig.drive.state().backgroundPollsLeft = 5;
        EXPECT_EQ(format(rig, kind, completion), expected);
        EXPECT_THAT(treatment(rig), ElementsAreArray(steps));
    }
}

TEST(FormatRequest, WritesNothingOnADvdRwWhoseGrowTheDriveRefuses)
{
    // Less is left unformatted than the 4096 blocks that a quick grow asks for.
    Medium nearlyFull = blankMedium(Profile::DvdRwOverwrite);
    nearlyFull.format(nearlyFull.capacity - 2048);
    const Medium before = filled(nearlyFull);
    for (const std::uint8_t kind : {1, 10}) {
        RecorderRig rig(before);
        EXPECT_EQ(format(rig, kind), Result::DeviceError) << +kind;
        EXPECT_THAT(treatment(rig), ElementsAre(kQuickGrow));
        for (const auto& [lba, frame] : rig.medium().frames)
            ASSERT_EQ(frame.bytes, before.frames.at(lba).bytes) << lba;
        EXPECT_EQ(rig.layout().FormatState, 17);
    }
}

TEST(FormatRequest, ZeroesTheFirst512Sectors)
{
    RecorderRig rig(filled(Profile::DvdRam));
    EXPECT_EQ(format(rig, 1), Result::Done);
    for (const auto& [lba, frame] : rig.medium().frames)
        ASSERT_EQ(frame.bytes == Bytes(2048), lba < 512) << lba;
}

TEST(FormatRequest, IsFollowedUntilTheDriveIsDone)
{
    RecorderRig rig(quickBlank(Profile::CdRw));
    rig.drive.state().model.busyPolls = 3;
    format(rig, 0);
    TFormatProgress progress{.Header = {.Code = RequestCode::GetFormatProgress}};
    EXPECT_EQ(rig->WriterRequest(&progress.Header), Result::Done);
    EXPECT_TRUE(progress.Busy && progress.ProgressValid && progress.Progress > 0);

    rig.drive.state().busyPollsLeft = 0;
    rig->WriterRequest(&progress.Header);
    EXPECT_TRUE(!progress.Busy && !progress.ProgressValid && progress.Progress == -1);

    rig.drive.insert(quickBlank(Profile::CdR));
    rig.layout();
    EXPECT_EQ(rig->WriterRequest(&progress.Header), Result::NotPossible);
}

// A progress display refreshes the layout and the capabilities too, which a working drive answers without its medium.
TEST(FormatRequest, IsFollowedToTheEndThoughTheDriveIsAskedAboutItsMediumMeanwhile)
{
    const std::tuple<Medium, std::uint8_t, TMediaType> cases[] = {
        {quickBlank(Profile::CdRw), 1, TMediaType::CdRw},
        {blankMedium(Profile::DvdRw), 0, TMediaType::DvdRw},
        {blankMedium(Profile::DvdPlusRw), 0, TMediaType::DvdPlusRw},
    };
    for (const auto& [medium, kind, type] : cases) {
        SCOPED_TRACE(static_cast<int>(medium.profile));
        RecorderRig rig(medium);
        rig.drive.state().model.busyPolls = 20;
        ASSERT_EQ(format(rig, kind), Result::Done);
        TDiscLayout layout{};
        EXPECT_EQ(rig->ReadDiscLayout(&layout, 0), Result::NotReady);
        EXPECT_EQ(rig.caps().MediaType, type);
        TReaderCaps readerCaps{};
        rig->GetCapabilities(&readerCaps);
        EXPECT_EQ(readerCaps.MediaType, type);

        TFormatProgress progress{.Header = {.Code = RequestCode::GetFormatProgress}};
        int busyAnswers = 0;
        do {
            const bool isWorking = rig.drive.state().busyPollsLeft > 0;
            EXPECT_EQ(rig->WriterRequest(&progress.Header), Result::Done);
            EXPECT_EQ(progress.Busy, isWorking);
            busyAnswers += progress.Busy;
        } while (progress.Busy);
        EXPECT_GT(busyAnswers, 0);
        EXPECT_EQ(rig->Erase(kind), Result::Done);

        // Only a drive at work keeps the medium that it had; an empty one has none.
        rig.drive.remove();
        EXPECT_EQ(rig.caps().MediaType, TMediaType::NoMedium);
    }
}

TEST(FormatRequest, IsEstimatedByMediumAndKind)
{
    constexpr std::uint32_t kAsItWas = 7;
    const std::tuple<Profile, std::uint8_t, std::array<std::uint32_t, 4>> cases[] = {
        {Profile::CdRw, 0, {0, 1, 0xFFFF, 4800}},     {Profile::CdR, 1, {0, 1, 0xFFFF, 300}},
        {Profile::CdRw, 2, {0, 1, 0xFFFF, kAsItWas}}, {Profile::DvdPlusRw, 0, {0, 0, 0xFFFF, 60}},
        {Profile::DvdRam, 0, {0, 1, 0xFFFF, 5400}},   {Profile::DvdRw, 1, {0, 0, 0xFFFF, 45}},
        {Profile::DvdR, 0, {22, 0, 0, kAsItWas}},     {Profile::DdcdR, 0, {22, 0, 0, kAsItWas}},
    };
    for (const auto& [profile, kind, expected] : cases) {
        TFormatEstimate estimate{.Header = {.Code = RequestCode::GetFormatEstimate}, .Kind = kind, .Seconds = kAsItWas};
        const auto result =
            static_cast<std::uint32_t>(RecorderRig(quickBlank(profile))->WriterRequest(&estimate.Header));
        EXPECT_EQ(
            (std::array<std::uint32_t, 4>{result, estimate.ReportsProgress, estimate.FullScale, estimate.Seconds}),
            expected)
            << static_cast<int>(profile);
    }
}

TEST(WriterRequest, LeavesTheRecordersOwnCodesToItAndRefusesTheRest)
{
    const RecorderRig rig(quickBlank(), {{"MinimumFW", "~"}});
    TFirmwareRequest firmware{{.Code = RequestCode::CheckMinimumFirmware}, 7, {'?', '?', '?', '?'}};
    EXPECT_EQ(rig->WriterRequest(&firmware.Header), Result::Done);
    EXPECT_EQ(firmware.Sufficient, 0);
    EXPECT_EQ(std::string(firmware.Minimum.data(), 4), std::string("~\0\0\0", 4));

    for (const std::uint32_t code : {13U, 1000U, 2001U, 2205U}) {
        TDeviceRequest request{.Code = RequestCode{code}};
        EXPECT_EQ(rig->WriterRequest(&request), Result::NotPossible) << code;
    }
}

class VendorSettings : public testing::Test
{
protected:
    TGetSettingRequest getVarioRec{.Header = {.Code = RequestCode::GetVarioRec}};
    TSetSettingRequest setVarioRec{.Header = {.Code = RequestCode::SetVarioRec}, .Enable = 1, .Value = 0xFE};
    TGetSettingRequest getAudioMaster{.Header = {.Code = RequestCode::GetAudioMaster}, .Served = 7, .Highest = 7};
    TSetSettingRequest setAudioMaster{.Header = {.Code = RequestCode::SetAudioMaster}};
    TVendorStatusRequest status{.Header = {.Code = RequestCode::GetVendorStatus}};
};

TEST_F(VendorSettings, AreRefusedOnADriveWithoutThem)
{
    const RecorderRig rig;
    EXPECT_EQ(rig->WriterRequest(&getVarioRec.Header), Result::DeviceError);
    EXPECT_EQ(rig->WriterRequest(&setVarioRec.Header), Result::DeviceError);
    EXPECT_EQ(rig->WriterRequest(&setAudioMaster.Header), Result::DeviceError);
    EXPECT_EQ(rig->WriterRequest(&status.Header), Result::NotPossible);
    EXPECT_EQ(rig->WriterRequest(&getAudioMaster.Header), Result::Done);
    EXPECT_TRUE(getAudioMaster.Served == 0 && getAudioMaster.Highest == 0);
    EXPECT_THAT(rig.port.log(), IsEmpty());
}

TEST_F(VendorSettings, TravelInTheMakersCommands)
{
    RecorderRig rig(quickBlank(), {{"VarioRecSupport", 1U}, {"UI", 3U}});
    rig.port.reply({0xE9}, {0, 0, 1, 0xFE});
    rig.port.reply({0xFF}, {0, 4});
    for (TDeviceRequest* request : {&getVarioRec.Header, &setVarioRec.Header, &status.Header})
        EXPECT_EQ(rig->WriterRequest(request), Result::Done);

    EXPECT_THAT((std::array<int, 4>{getVarioRec.Served, getVarioRec.Lowest, getVarioRec.Highest, getVarioRec.Current}),
                ElementsAre(1, -2, 2, 0xFE));
    EXPECT_EQ(status.Set, 1);
    EXPECT_THAT(rig.cdbs(0xE9),
                ElementsAre("E9 00 02 00 00 00 00 00 00 00 08 00", "E9 00 02 00 FE 00 00 00 00 00 08 00"));
    EXPECT_THAT(rig.cdbs(0xFF), ElementsAre("FF 09 00 00 00 00 00 00 00 00 00 AA"));
}

} // namespace
