#include "platform/system/Clock.h"
#include "platform/system/Event.h"
#include "tests/support/drive/library/RecorderRig.h"
#include "tests/support/plugin/AllocationCounter.h"

#include <gmock/gmock.h>

#include <numeric>

// What all ways of writing share: the cue sheet, the speed, the steps, retries and input that cannot be written.

namespace {

using namespace drive;
using namespace support;
using enum TSectorMode;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(WriteSpeed, IsSetInKilobytesOnCdsOnly)
{
    RecorderRig rig;
    for (const int speed : {16, 0, 255})
        rig->SetWriteMode(speed, false, WriteMode::TrackAtOnce, 0);
    rig.port.reply({op::kModeSense10, 0, 0x2A},
                   fromHex("0000000000000000 2A1E 0000000000000000 0000000000000000 FFFF"));
    rig.caps();
    rig->SetWriteMode(255, false, WriteMode::TrackAtOnce, 0);
    rig.drive.insert(blankMedium(Profile::DvdR));
    rig.layout();
    rig->SetWriteMode(16, false, WriteMode::DiscAtOnce, 0);

    std::vector<std::string> speeds;
    for (const LoggedCommand& command : rig.port.log(op::kSetCdSpeed))
        speeds.push_back(toHex(command.cdb, 2, 4));
    EXPECT_THAT(speeds, ElementsAre("FF FF 0B 08", "FF FF 00 B0", "FF FF 1B 94", "FF FF FF FF"));
}

TEST(TestWrites, EveryWriteParametersPageCarriesTheTestBitExactlyInATestWrite)
{
    const std::tuple<Medium, WriteMode, RegistryValues> cases[] = {
        {quickBlank(), WriteMode::TrackAtOnce, {}},
        {quickBlank(), WriteMode::DiscAtOnce, {}},
        {quickBlank(), WriteMode::DiscAtOnce, {{"WriteDataModeType", 2U}}},
        {quickBlank(), WriteMode::Raw, {}},
        {blankMedium(Profile::DvdR), WriteMode::DiscAtOnce, {}},
        {blankMedium(Profile::DvdR), WriteMode::SessionAtOnce, {}},
        {blankMedium(Profile::DvdRw), WriteMode::DiscAtOnce, {}},
    };
    for (const auto& [medium, mode, values] : cases) {
        for (const bool isTest : {false, true}) {
            SCOPED_TRACE(testing::Message() << "case " << &medium - &std::get<0>(cases[0]) << (isTest ? ", test" : ""));
            RecorderRig rig(medium, values, vendorCommandModel());
            const CueSheet sheet(medium.isCd() ? DiscPlan{{{Mode1}}} : dvdPlan(16));
            ASSERT_EQ(burn(*rig, sheet, mode, {.isTest = isTest}), std::nullopt);
            rig.layout(0x40); // puts a track-at-once page ahead on a CD

            std::vector<bool> testBits;
            for (const LoggedCommand& select : rig.port.log(op::kModeSelect10)) {
                const ByteView page = ByteView(select.data).subspan(8 + select.data.at(7));
                if ((page[0] & 0x3F) == 0x05)
                    testBits.push_back((page[2] & 0x10) != 0);
            }
            EXPECT_FALSE(testBits.empty());
            EXPECT_THAT(testBits, testing::Each(isTest));
        }
    }
}

TEST(Steps, EachProcedureAnswersForThoseThatHaveNothingToWrite)
{
    struct Case
    {
        Medium medium;
        WriteMode mode;
        std::array<int, 8> answers;
        RegistryValues values{};
    };
    constexpr std::array<std::uint8_t, 8> kSteps = {0, 7, 8, 9, 11, 12, 13, 14};
    const Case cases[] = {
        {quickBlank(), WriteMode::TrackAtOnce, {0, 0, 0, 0, 0, 0, 0, 0}},
        {quickBlank(), WriteMode::DiscAtOnce, {23, 0, 0, 0, 0, 0, 0, 23}},
        {quickBlank(), WriteMode::DiscAtOnce, {23, 0, 0, 23, 23, 23, 23, 23}, {{"WriteDataModeType", 2U}}},
        {quickBlank(), WriteMode::Raw, {23, 0, 0, 0, 0, 0, 0, 23}},
        {quickBlank(), WriteMode::Overwrite, {22, 22, 22, 22, 22, 22, 22, 22}},
        {quickBlank(), WriteMode::FixedPackets, {22, 22, 22, 22, 22, 22, 22, 22}},
        {blankMedium(Profile::DvdR), WriteMode::SessionAtOnce, {22, 0, 22, 22, 22, 22, 0, 22}},
        {blankMedium(Profile::DvdR), WriteMode::DiscAtOnce, {22, 0, 22, 22, 22, 22, 0, 22}},
        {blankMedium(Profile::DvdRw), WriteMode::DiscAtOnce, {23, 0, 23, 23, 23, 23, 0, 23}},
        {blankMedium(Profile::DvdPlusR), WriteMode::DiscAtOnce, {23, 0, 23, 23, 23, 23, 0, 23}},
        {blankMedium(Profile::DvdPlusRw), WriteMode::Overwrite, {23, 0, 23, 23, 23, 23, 0, 23}},
        {blankMedium(Profile::DvdRam), WriteMode::Overwrite, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        RecorderRig rig(c.medium, c.values);
        const WriteRoutines routines = rig.prepare(CueSheet(dvdPlan(16)), c.mode);
        std::array<int, 8> answers{};
        std::ranges::transform(kSteps, answers.begin(), [&](std::uint8_t step) {
            return static_cast<int>(routines.proc(WriteStep{step}, nullptr));
        });
        EXPECT_EQ(answers, c.answers) << "case " << &c - cases;
    }
}

TEST(WriteModes, OneThatInstallsNothingLeavesRoutinesThatRefuseWhateverCameBefore)
{
    struct Case
    {
        Profile first;
        WriteMode before;
        Profile then;
        WriteMode after;
    };
    const Case cases[] = {
        {Profile::CdR, WriteMode::TrackAtOnce, Profile::CdR, WriteMode::Overwrite},
        {Profile::CdR, WriteMode::DiscAtOnce, Profile::CdR, WriteMode::FixedPackets},
        {Profile::CdR, WriteMode::Raw, Profile::CdR, WriteMode{6}},
        {Profile::DvdR, WriteMode::DiscAtOnce, Profile::DvdR, WriteMode::TrackAtOnce},
        {Profile::DvdR, WriteMode::SessionAtOnce, Profile::DvdR, WriteMode::Raw},
        {Profile::CdR, WriteMode::TrackAtOnce, Profile::DvdRom, WriteMode::TrackAtOnce},
        {Profile::DvdPlusR, WriteMode::DiscAtOnce, Profile::DvdRom, WriteMode::DiscAtOnce},
    };
    const CueSheet sheet({{{Mode1}}});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << &c - cases);
        RecorderRig rig(quickBlank(c.first));
        rig.prepare(sheet, c.before);
        if (c.then != c.first) {
            rig.drive.remove();
            rig.drive.insert(blankMedium(c.then));
            rig.layout();
        }
        const WriteRoutines routines = rig.prepare(sheet, c.after);

        EXPECT_EQ(routines.step(WriteStep::Begin), Result::NotPossible);
        EXPECT_EQ(routines.step(WriteStep::BeginTrack), Result::NotPossible);
        Bytes buffer(2 * 2448, 0xA5); // room for any builder
        const Bytes given = buffer;
        SRB_ExecSCSICmd request{};
        EXPECT_EQ(routines.build(0, Mode1, buffer.data(), 2 * 2048, 0, nullptr, 0), Result::NotPossible);
        EXPECT_EQ(buffer, given);
        EXPECT_EQ(routines.write(0, Mode1, buffer.data(), 2 * 2048, nullptr, &request, 0, 0, 0), Result::NotPossible);
        EXPECT_THAT(rig.port.log(), IsEmpty());
    }
}

/// Goes on with a write after its first step as a host that heeds no answer would, and yields the answers: steps 2 and
/// 3, the builder and the writer of the first track's sectors, and steps 4 to 6.
std::vector<int> goOnWith(const WriteRoutines& routines, const CueSheet& sheet)
{
    std::vector<int> answers;
    const auto note = [&](Result answer) { answers.push_back(static_cast<int>(answer)); };
    note(routines.step(WriteStep::PreGap));
    note(routines.step(WriteStep::BeginTrack));
    const TCueSheetTrack& track = sheet.record.Tracks[0];
    Bytes buffer(track.TrackLength * 2448);
    for (int lba = 0; lba < track.TrackLength; ++lba)
        std::ranges::copy(hostSector(track, lba), buffer.begin() + lba * 2048);
    const auto byteCount = static_cast<std::uint32_t>(track.TrackLength * 2048);
    note(routines.build(0, track.SectorMode, buffer.data(), byteCount, 0, nullptr, 0));
    SRB_ExecSCSICmd request{};
    note(routines.write(0, track.SectorMode, buffer.data(), byteCount, nullptr, &request, 1, 0, 0));
    for (const WriteStep step : {WriteStep::EndTrack, WriteStep::PostGap, WriteStep::Finish})
        note(routines.step(step));
    return answers;
}

// The first step selects the page of the write. Once it has failed, the drive would write as the last program left it,
// perhaps for real where the host asked for a test, so nothing but the cleanup reaches the drive until a first step is
// taken.
TEST(Steps, AFailedFirstStepHoldsTheWriteUntilOneIsTaken)
{
    const struct
    {
        WriteMode mode;
        RegistryValues values;
        std::uint8_t failing;
    } cases[] = {
        {WriteMode::DiscAtOnce, {}, op::kSendCueSheet},
        {WriteMode::Raw, {}, op::kModeSelect10},
        {WriteMode::DiscAtOnce, {{"WriteDataModeType", 2U}}, op::kModeSelect10},
    };
    const CueSheet sheet({{{Mode1, 20, 150, 0}}});
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << &c - cases);
        RecorderRig rig(quickBlank(), c.values, vendorCommandModel());
        const WriteRoutines routines = rig.prepare(sheet, c.mode, true);
        rig.port.fail(c.failing, sense::kInvalidFieldInCdb);
        EXPECT_EQ(routines.step(WriteStep::Begin), Result::DeviceError);
        rig.port.clearLog();
        EXPECT_EQ(goOnWith(routines, sheet), std::vector<int>(7, static_cast<int>(Result::NotPossible)));
        EXPECT_EQ(rig->Fixate(0, false), Result::NotPossible);
        EXPECT_THAT(rig.port.log(), IsEmpty());

        EXPECT_EQ(routines.step(WriteStep::Flush), Result::Done);
        EXPECT_THAT(rig.cdbs(op::kSynchronizeCache), ElementsAre("35 02 00 00 00 00 00 00 00 00"));

        rig.port.clearFaults();
        EXPECT_EQ(routines.step(WriteStep::Begin), Result::Done);
        EXPECT_EQ(goOnWith(routines, sheet), std::vector<int>(7, static_cast<int>(Result::Done)));
        EXPECT_THAT(rig.cdbs(op::kWrite10), Contains("2A 00 00 00 00 00 00 00 14 00"));
        EXPECT_TRUE(rig.medium().isBlank()); // as a test leaves it
    }
}

TEST(Steps, GiveTheLeadLengthsAndPassOverATrack)
{
    RecorderRig rig;
    const WriteRoutines routines = rig.prepare(CueSheet({{{Audio}, {Audio, 20, 3}}}), WriteMode::DiscAtOnce);
    std::intptr_t address = 0;
    routines.proc(WriteStep::LeadLengths, &address);
    EXPECT_THAT(std::span(reinterpret_cast<const std::int32_t*>(address), 6), ElementsAre(0, 4500, 6750, 2250, 0, 0));

    routines.step(WriteStep::SkipTrack);
    routines.step(WriteStep::PreGap);
    EXPECT_THAT(rig.cdbs(op::kWrite10), ElementsAre("2A 00 00 00 00 14 00 00 03 00"));
}

TEST(Retries, GoOnForAsLongAsTheDriveIsBusy)
{
    RecorderRig rig;
    const auto retries = [&](support::Sense refusal, std::uint8_t adapterStatus = 0) {
        SRB_ExecSCSICmd request{.SRB_Status = SrbStatus::Error, .SRB_HaStat = adapterStatus};
        std::copy_n(refusal.data().begin(), request.SenseArea.size(), request.SenseArea.begin());
        return rig->ShouldRetry(&request);
    };
    for (std::uint8_t qualifier = 0; qualifier < 10; ++qualifier)
        EXPECT_EQ(retries({0x2, 0x04, qualifier}), qualifier == 1 || (qualifier >= 4 && qualifier <= 8)) << +qualifier;
    EXPECT_FALSE(retries(sense::kWriteError));
    EXPECT_TRUE(retries({}, 0x14));

    rig.port.fail(op::kWrite10, sense::kLongWriteInProgress, 1000);
    const std::uint32_t before = sys::tickCount();
    EXPECT_EQ(burn(*rig, CueSheet({{{Audio}}}), WriteMode::DiscAtOnce), std::nullopt);
    EXPECT_GE(sys::tickCount() - before, 5000U);
}

TEST(Rezero, CyclesTheTrayAndGivesUpWaitingAfterTwentySeconds)
{
    RecorderRig rig;
    rig.port.fail(op::kTestUnitReady, sense::kBecomingReady);
    const std::uint32_t before = sys::tickCount();
    EXPECT_EQ(rig->Rezero(), Result::Done);
    EXPECT_EQ(sys::tickCount() - before, 22000U);
    EXPECT_THAT(rig.cdbs(op::kStartStopUnit), ElementsAre("1B 00 00 00 02 00", "1B 00 00 00 03 00"));

    rig->Lock();
    EXPECT_EQ(rig->Rezero(), Result::DeviceError);
}

TEST(CueSheets, LoseTheIndexesBeyondTheirTrack)
{
    RecorderRig rig;
    const CueSheet sheet({{{.mode = Audio, .length = 20, .indexes = {5, 19, 20, 30}}}});
    ASSERT_EQ(burn(*rig, sheet, WriteMode::DiscAtOnce), std::nullopt);
    EXPECT_THAT(rig.medium().tracks.at(0).indices, ElementsAre(5, 19));
    EXPECT_THAT(std::span(sheet.record.Tracks[0].IndexArray, 4), ElementsAre(5, 19, 0, 0));
}

TEST(BadInput, TooManyTracksAreRefusedAndLeaveNoneToBeWritten)
{
    RecorderRig rig;
    CueSheet sheet({std::vector<PlannedTrack>(99)});
    EXPECT_EQ(rig->SetCueSheet(&sheet.record), Result::Done);
    sheet.record.NumOfTracks = 101;
    EXPECT_EQ(rig->SetCueSheet(&sheet.record), Result::NotPossible);
    EXPECT_EQ(rig.prepare(sheet, WriteMode::DiscAtOnce).step(WriteStep::Begin), Result::NotPossible);
    EXPECT_THAT(rig.port.log(), IsEmpty());
}

/// A CD-R with `count` audio tracks in a closed session, to which a host appends the next ones.
Medium appendableCd(int count)
{
    Medium medium = quickBlank();
    for (int i = 0; i < count; ++i) {
        const int start = medium.nextTrackStart();
        medium.addTrack({.control = 0,
                         .type = SectorType::Audio,
                         .pauseStart = start - kStandardPause,
                         .start = start,
                         .end = start + 300});
    }
    medium.closeSession(0, true);
    return medium;
}

/// A host learns of the refusal from `SetCueSheet`. One that goes on regardless is stopped by the first step that needs
/// a track, and the drive hears nothing of the sheet.
void expectRefusedBeforeAnyCommand(RecorderRig& rig, const CueSheet& sheet, WriteMode mode)
{
    EXPECT_EQ(burn(*rig, sheet, mode), "SetCueSheet answered 22");
    EXPECT_THAT(rig.port.log(), IsEmpty());

    const WriteRoutines routines = rig.prepare(sheet, mode);
    Result answer = Result::Done;
    for (const WriteStep step : {WriteStep::Begin, WriteStep::PreGap, WriteStep::BeginTrack}) {
        answer = routines.step(step);
        if (answer != Result::Done)
            break;
    }
    EXPECT_EQ(answer, Result::NotPossible);
    EXPECT_THAT(rig.port.log(), IsEmpty());
}

TEST(BadInput, TracksNumberedPast99AreRefusedAndLeaveNoneToBeWritten)
{
    // The first track's number, and how many follow from it
    const std::pair<int, int> sheets[] = {{99, 1}, {100, 1}, {95, 6}};
    for (const WriteMode mode :
         {WriteMode::TrackAtOnce, WriteMode::SessionAtOnce, WriteMode::DiscAtOnce, WriteMode::Raw}) {
        for (const auto& [first, count] : sheets) {
            SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(mode) << ", " << count << " from " << first);
            RecorderRig rig(appendableCd(first - 1));
            const CueSheet sheet({.tracks = std::vector<PlannedTrack>(count, {Audio}),
                                  .start = rig.medium().nextTrackStart() - kStandardPause,
                                  .firstTrackNumber = first});
            if (first + count - 1 > 99) {
                expectRefusedBeforeAnyCommand(rig, sheet, mode);
                EXPECT_EQ(rig.medium().tracks.size(), first - 1U);
                continue;
            }
            ASSERT_EQ(burn(*rig, sheet, mode), std::nullopt);
            EXPECT_EQ(rig.medium().tracks.back().number, 99);
            EXPECT_EQ(rig.layout().TrackCount, 99);
            EXPECT_EQ(firstDifference(*rig, sheet), std::nullopt);
        }
    }

    // A DVD takes no numbers from the sheet.
    RecorderRig rig(quickBlank(Profile::DvdR));
    DiscPlan plan = dvdPlan(16);
    plan.firstTrackNumber = 100;
    EXPECT_EQ(burn(*rig, CueSheet(plan), WriteMode::DiscAtOnce), std::nullopt);
}

TEST(BadInput, ATrackWhoseIndexesWouldNumberPast99IsRefused)
{
    for (const WriteMode mode : {WriteMode::SessionAtOnce, WriteMode::DiscAtOnce, WriteMode::Raw}) {
        for (const int positions : {98, 99}) {
            SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(mode) << ", " << positions << " positions");
            std::vector<std::int32_t> indexes(positions);
            std::iota(indexes.begin(), indexes.end(), 1);
            RecorderRig rig;
            const CueSheet sheet({{{.mode = Audio, .length = 100, .indexes = indexes}}});
            if (positions == 99) {
                expectRefusedBeforeAnyCommand(rig, sheet, mode);
                continue;
            }
            ASSERT_EQ(burn(*rig, sheet, mode), std::nullopt);
            EXPECT_EQ(toHex(qChannelOf(rig.medium().subchannelAt(99)), 0, 3), "01 01 99");
        }
    }

    // A count without positions still numbers the drive's index entries.
    RecorderRig rig;
    CueSheet sheet({{{Audio}}});
    sheet.record.Tracks[0].NumOfIndexs = 99;
    expectRefusedBeforeAnyCommand(rig, sheet, WriteMode::DiscAtOnce);
}

TEST(BadInput, AStepThatNeedsATrackSendsNothingWithoutOne)
{
    struct Case
    {
        Medium medium;
        WriteMode mode;
        Bytes steps;
        RegistryValues values{};
    };
    const Case cases[] = {
        {quickBlank(), WriteMode::TrackAtOnce, {3, 4}},
        {quickBlank(), WriteMode::DiscAtOnce, {1, 2, 5}},
        {quickBlank(), WriteMode::DiscAtOnce, {1, 2, 5, 6}, {{"WriteDataModeType", 2U}}},
        {quickBlank(), WriteMode::Raw, {1, 2, 5, 6}},
        {blankMedium(Profile::DvdR), WriteMode::SessionAtOnce, {1}},
        {blankMedium(Profile::DvdR), WriteMode::DiscAtOnce, {1}},
    };
    for (const Case& c : cases) {
        RecorderRig rig(c.medium, c.values);
        const WriteRoutines routines = rig.prepare(CueSheet({}), c.mode);
        for (const std::uint8_t step : c.steps)
            EXPECT_EQ(routines.step(WriteStep{step}), Result::NotPossible)
                << "case " << &c - cases << ", step " << +step;
        EXPECT_THAT(rig.port.log(), IsEmpty());
    }
}

TEST(BadInput, ALayoutTooLongForItsCommandSendsNothing)
{
    // The most tracks and indexes that a CD can number. A vendor's track table of them would still fit its command.
    RecorderRig rig;
    const CueSheet sheet({std::vector<PlannedTrack>(99, {.indexes = std::vector<std::int32_t>(98, 1)})});
    EXPECT_EQ(rig.prepare(sheet, WriteMode::DiscAtOnce).step(WriteStep::Begin), Result::NotPossible);
    EXPECT_THAT(rig.port.log(), IsEmpty());
}

TEST(BadInput, IndexCountsWithoutAnArrayAndCdTextOfAnyLengthDoNoHarm)
{
    for (const WriteMode mode : {WriteMode::DiscAtOnce, WriteMode::Raw}) {
        for (const int packs : {0, 3640}) {
            RecorderRig rig;
            const CueSheet sheet({.tracks = {{Audio}}, .cdTextPacks = cdTextPacks(packs)});
            EXPECT_EQ(burn(*rig, sheet, mode), std::nullopt);
            EXPECT_EQ(rig.medium().cdText.size(), packs == 0 ? 0U : 300U * 4 * 18) << "as many as the lead-in holds";
        }
    }

    RecorderRig rig;
    CueSheet sheet({{{Audio}}});
    sheet.record.Tracks[0].NumOfIndexs = 2;
    EXPECT_EQ(burn(*rig, sheet, WriteMode::Raw), std::nullopt);
    rig.prepare(sheet, WriteMode::DiscAtOnce).step(WriteStep::Begin);
    EXPECT_EQ(toHex(rig.port.log(op::kSendCueSheet).at(0).data, 24, 16),
              "01 01 02 00 00 00 02 00 01 01 03 00 00 00 02 00");
}

TEST(BadInput, AWriterThatIsNotImplementedOrLacksItsBlockSendsNothing)
{
    RecorderRig rig;
    const CueSheet sheet({{{Audio}}});
    Bytes buffer(2352);
    SRB_ExecSCSICmd request{};
    EXPECT_EQ(
        rig.prepare(sheet, WriteMode::FixedPackets).write(0, Audio, buffer.data(), 2352, nullptr, &request, 0, 0, 0),
        Result::NotPossible);
    const WriteRoutines routines = rig.prepare(sheet, WriteMode::TrackAtOnce);
    EXPECT_EQ(routines.write(0, Audio, buffer.data(), 2352, nullptr, nullptr, 0, 0, 0), Result::NotPossible);
    EXPECT_EQ(routines.write(0, Audio, nullptr, 2352, nullptr, &request, 0, 0, 0), Result::NotPossible);
    EXPECT_THAT(rig.port.log(), IsEmpty());
}

/// Takes every command without a word, and without touching the heap.
class SilentTarget : public Target
{
public:
    SilentTarget() { stopLogging(); }

private:
    void serve(const Command&) override {}
};

TEST(Memory, BuildersAndWritersAllocateNothing)
{
    const std::tuple<Profile, WriteMode, std::uint32_t> cases[] = {
        {Profile::CdR, WriteMode::TrackAtOnce, 0},  {Profile::CdR, WriteMode::DiscAtOnce, 0},
        {Profile::CdR, WriteMode::DiscAtOnce, 2},   {Profile::CdR, WriteMode::Raw, 0},
        {Profile::DvdRam, WriteMode::Overwrite, 0}, {Profile::DvdPlusR, WriteMode::DiscAtOnce, 0},
    };
    for (const auto& [profile, mode, method] : cases) {
        SilentTarget silent;
        RecorderRig rig(quickBlank(profile), {{"WriteDataModeType", method}}, vendorCommandModel());
        const WriteRoutines routines = rig.prepare(CueSheet({{{Mode1}}}), mode);
        routines.step(WriteStep::Begin);
        rig.bus.attach(silent);

        const sys::Event event;
        Bytes buffer(20 * 2448);
        SRB_ExecSCSICmd request{};
        std::int32_t lba = 0;
        const auto writeSome = [&] {
            for (const TSectorMode sectorMode :
                 {Mode1, Mode2Form1, Mode2Form1Subheader, Mode2Mixed, Mode2Raw, AudioPQ}) {
                routines.build(lba, sectorMode, buffer.data(), 20 * 2048, 0, nullptr, 0);
                routines.write(lba, sectorMode, buffer.data(), 20 * 2048, event.handle(), &request, 0, 0, 0);
                lba += 20;
            }
        };
        // A command that is waited for takes an event, which natively lives on the heap: here, one for each packet.
        const int events = profile == Profile::DvdPlusR ? 7 * countHeapCalls([] { const sys::Event one; }) : 0;
        EXPECT_EQ(countHeapCalls(writeSome), events) << static_cast<int>(profile) << ", " << static_cast<int>(mode);
        EXPECT_EQ(request.SRB_Status, SrbStatus::Complete);
    }
}

} // namespace
