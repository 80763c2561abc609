#include "tests/support/drive/library/RecorderRig.h"

#include <gmock/gmock.h>

namespace {

using namespace drive;
using namespace support;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

Result writeSectors(const WriteRoutines& routines, int lba, std::uint32_t count, SRB_ExecSCSICmd& request)
{
    Bytes buffer(count * 2048, 0xAB);
    return routines.write(lba, TSectorMode::Mode1, buffer.data(), count * 2048, nullptr, &request, 0, 0, 0);
}

/// The function byte of each CLOSE TRACK/SESSION.
Bytes closeFunctions(const RecorderRig& rig)
{
    Bytes functions;
    for (const LoggedCommand& command : rig.port.log(op::kCloseTrackSession))
        functions.push_back(command.cdb[2]);
    return functions;
}

TEST(DvdWriting, BeginsWithTheWriteParametersOfItsMedium)
{
    const std::tuple<Profile, WriteMode, bool, const char*, int> cases[] = {
        {Profile::DvdRw, WriteMode::DiscAtOnce, false, "60 05 08 10", 150},
        {Profile::DvdRw, WriteMode::DiscAtOnce, true, "50 05 08 10", 150},
        {Profile::DvdPlusRw, WriteMode::Overwrite, false, "41 04 08 00", 150},
        {Profile::DvdR, WriteMode::DiscAtOnce, false, "62 05 08 10", 0},
        {Profile::DvdR, WriteMode::DiscAtOnce, true, "72 05 08 10", 0},
        {Profile::DvdR, WriteMode::SessionAtOnce, false, "60 05 08 10", 0},
        {Profile::DvdR, WriteMode::SessionAtOnce, true, "50 05 08 10", 0},
    };
    DiscPlan plan = dvdPlan(16);
    plan.writeFlags = 1;
    for (const auto& [profile, mode, isTest, expected, pause] : cases) {
        RecorderRig rig(blankMedium(profile));
        EXPECT_EQ(rig.prepare(CueSheet(plan), mode, isTest).step(WriteStep::Begin), Result::Done);
        EXPECT_EQ(toHex(rig.lastWriteParameters(), 2, 4), expected);
        EXPECT_EQ(rig.lastWriteParameters().at(15), pause);
    }
}

TEST(DvdWriting, AnswersARefusedPageAsItsMediumDoes)
{
    const std::pair<Profile, Result> cases[] = {{Profile::DvdRw, Result::NotPossible},
                                                {Profile::DvdRwOverwrite, Result::Done},
                                                {Profile::DvdPlusR, Result::Done},
                                                {Profile::DvdPlusRw, Result::StepNotServed},
                                                {Profile::DvdR, Result::NotPossible}};
    for (const auto& [profile, expected] : cases) {
        for (const std::uint8_t failing : {op::kModeSense10, op::kModeSelect10}) {
            RecorderRig rig(blankMedium(profile));
            rig.port.fail(failing, sense::kInvalidFieldInCdb);
            EXPECT_EQ(rig.prepare(CueSheet(dvdPlan(16)), WriteMode::DiscAtOnce).step(WriteStep::Begin), expected);
        }
    }
}

TEST(DvdWriting, WritesNothingOnASequentialDvdRwWhoseDriveDidNotTakeThePage)
{
    // What an earlier program left in the drive: a real packet write, or a test.
    constexpr std::uint8_t kRealPackets = 0x20;
    constexpr std::uint8_t kTestPackets = 0x10;
    for (const bool isTest : {false, true}) {
        for (const std::uint8_t failing : {op::kModeSense10, op::kModeSelect10}) {
            SCOPED_TRACE(testing::Message() << (isTest ? "test, " : "") << "failing " << int{failing});
            RecorderRig rig(blankMedium(Profile::DvdRw));
            rig.drive.state().pages.at(0x05).at(2) = isTest ? kRealPackets : kTestPackets;
            rig.port.fail(failing, sense::kInvalidFieldInCdb);
            EXPECT_EQ(burn(*rig, CueSheet(dvdPlan(32)), WriteMode::DiscAtOnce, {.isTest = isTest}),
                      "step 1 answered 22");
            EXPECT_THAT(rig.port.log(op::kWrite10), IsEmpty());
            EXPECT_TRUE(rig.medium().isBlank());
        }
    }
}

/// Goes through a write as a host that ignores every refusal would, and yields the answers. The host's closing is last.
std::vector<int> writeRegardless(RecorderRig& rig, const WriteRoutines& routines)
{
    std::vector<int> answers;
    const auto note = [&](Result answer) { answers.push_back(static_cast<int>(answer)); };
    for (const WriteStep step : {WriteStep::Begin, WriteStep::PreGap, WriteStep::BeginTrack})
        note(routines.step(step));
    Bytes buffer(16 * 2048, 0xAB);
    note(routines.build(0, TSectorMode::Mode1, buffer.data(), 16 * 2048, 0, nullptr, 0));
    SRB_ExecSCSICmd request{};
    note(writeSectors(routines, 0, 16, request));
    for (const WriteStep step : {WriteStep::EndTrack, WriteStep::PostGap, WriteStep::Finish})
        note(routines.step(step));
    note(rig->Fixate(0, false));
    return answers;
}

/// What each of them answers to such a host.
const std::vector<int> kAllRefused(9, static_cast<int>(Result::NotPossible));

// A host may fetch its routines for a real write, and only then ask for a test that the medium cannot take.
TEST(DvdWriting, ARefusedTestStopsTheRoutinesThatTheHostHeldBeforeUntilAModeIsTaken)
{
    const std::pair<Medium, WriteMode> cases[] = {
        {formattedMedium(Profile::DvdPlusRw), WriteMode::Overwrite},
        {formattedMedium(Profile::DvdRam), WriteMode::Overwrite},
        {formattedMedium(Profile::DvdRwOverwrite), WriteMode::DiscAtOnce},
    };
    for (const auto& [medium, mode] : cases) {
        SCOPED_TRACE(static_cast<int>(medium.profile));
        RecorderRig rig(medium);
        const WriteRoutines routines = rig.prepare(CueSheet(dvdPlan(16)), mode);
        EXPECT_EQ(rig->SetWriteMode(kMaximumSpeed, true, mode, 0), Result::NotPossible);
        rig.port.clearLog();
        EXPECT_EQ(writeRegardless(rig, routines), kAllRefused);
        EXPECT_THAT(rig.port.log(), IsEmpty());

        EXPECT_EQ(rig->SetWriteMode(kMaximumSpeed, false, mode, 0), Result::Done);
        EXPECT_EQ(routines.step(WriteStep::Begin), Result::Done);
    }
}

TEST(DvdWriting, RefusesATestOnADvdRwThatAFormatHasPutInRestrictedOverwrite)
{
    RecorderRig rig(blankMedium(Profile::DvdRw));
    const WriteRoutines routines = rig.prepare(CueSheet(dvdPlan(16)), WriteMode::DiscAtOnce, true);
    TFormatRequest quick{.Header = {.Code = RequestCode::Format}, .Kind = 1};
    ASSERT_EQ(rig->WriterRequest(&quick.Header), Result::Done);
    ASSERT_EQ(rig.medium().profile, Profile::DvdRwOverwrite);
    rig.port.clearLog();

    EXPECT_EQ(writeRegardless(rig, routines), kAllRefused);
    EXPECT_THAT(rig.port.log(), IsEmpty());
}

TEST(DvdWriting, ReservesTheOneTrackOfADvdR)
{
    for (const auto& [mode, cdb] : {std::pair{WriteMode::DiscAtOnce, "53 00 00 00 00 00 00 04 08 00"},
                                    {WriteMode::SessionAtOnce, "53 00 00 00 00 00 00 03 F0 00"}}) {
        RecorderRig rig(blankMedium(Profile::DvdR));
        EXPECT_EQ(rig.prepare(CueSheet({{{}, {}}}), mode).step(WriteStep::Begin), Result::NotPossible);
        EXPECT_THAT(rig.port.log(), IsEmpty());

        rig.prepare(CueSheet({{{.length = 1000, .preGap = 0}}, 32}), mode).step(WriteStep::Begin);
        EXPECT_THAT(rig.cdbs(op::kReserveTrack), ElementsAre(cdb));
    }
}

TEST(DvdWriting, SplitsDataThatNeedsBothLayersEvenly)
{
    const auto layerBreak = [](int length, bool leavesOpen = false, std::optional<int> present = {}) {
        Medium medium = blankMedium(Profile::DvdPlusRDoubleLayer);
        medium.capacity = 4000000;
        medium.layerBreak = present;
        RecorderRig rig(medium);
        DiscPlan plan = dvdPlan(length);
        plan.leavesOpen = leavesOpen;
        EXPECT_EQ(rig.prepare(CueSheet(plan), WriteMode::DiscAtOnce).step(WriteStep::Begin), Result::Done);
        return rig.port.log(op::kSendDiscStructure).empty() ? 0 : rig.medium().layerBreak.value_or(-1);
    };
    EXPECT_EQ(layerBreak(3000000), 1500000);
    EXPECT_EQ(layerBreak(2000001), 1000016);
    EXPECT_EQ(layerBreak(1999990), 0);
    EXPECT_EQ(layerBreak(3000000, true), 0);
    EXPECT_EQ(layerBreak(3000000, false, 1600000), 0);
}

TEST(DvdWriting, StillFinalisesADoubleLayerDiscWhoseLayoutCouldNotBeRead)
{
    RecorderRig rig(blankMedium(Profile::DvdPlusRDoubleLayer));
    rig.port.fail(op::kTestUnitReady, sense::kBecomingReady, 6);
    EXPECT_EQ(burn(*rig, CueSheet(dvdPlan(16)), WriteMode::DiscAtOnce), std::nullopt);
    EXPECT_THAT(closeFunctions(rig), ElementsAre(1, 5));
}

TEST(DvdWriting, HandsTheHostTheFailedCommandInItsRequestBlock)
{
    RecorderRig rig(blankMedium(Profile::DvdPlusR));
    const WriteRoutines routines = rig.prepare(CueSheet(dvdPlan(64)), WriteMode::DiscAtOnce);
    routines.step(WriteStep::Begin);
    SRB_ExecSCSICmd request{};
    EXPECT_EQ(writeSectors(routines, -1, 1, request), Result::DeviceError);
    EXPECT_THAT(rig.cdbs(op::kWrite10), IsEmpty());

    rig.port.fail(op::kWrite10, sense::kWriteError);
    EXPECT_EQ(writeSectors(routines, 0, 16, request), Result::Done);
    EXPECT_EQ(request.SRB_Status, SrbStatus::Complete);
    EXPECT_EQ(writeSectors(routines, 16, 1, request), Result::DeviceError);
    EXPECT_EQ(request.SRB_Status, SrbStatus::Error);
    EXPECT_EQ(toHex(request.CDBByte, 0, 10), "2A 00 00 00 00 00 00 00 10 00");
    EXPECT_EQ(request.SenseArea[12], 0x0C);
    EXPECT_EQ(routines.step(WriteStep::EndTrack), Result::DeviceError);
}

TEST(DvdWriting, LosesNoSectorsWhenTheHostFinishesWithoutEndingItsTrack)
{
    RecorderRig rig(blankMedium(Profile::DvdPlusR));
    const WriteRoutines routines = rig.prepare(CueSheet(dvdPlan(3)), WriteMode::DiscAtOnce);
    routines.step(WriteStep::Begin);
    SRB_ExecSCSICmd request{};
    writeSectors(routines, 0, 3, request);
    EXPECT_EQ(routines.step(WriteStep::Finish), Result::Done);
    EXPECT_EQ(rig.medium().frames.at(2).bytes, Bytes(2048, 0xAB));
    EXPECT_EQ(writeSectors(routines, 16, 1, request), Result::DeviceError) << "the write is over";
}

TEST(DvdWriting, CancelsADvdRByEjectingUntilTheDriveGivesWay)
{
    RecorderRig rig(blankMedium(Profile::DvdR));
    const WriteRoutines routines = rig.prepare(CueSheet(dvdPlan(16)), WriteMode::DiscAtOnce);
    rig->Lock();
    rig.port.fail(op::kTestUnitReady, sense::kLongWriteInProgress, 2);
    EXPECT_EQ(routines.step(WriteStep::Cancel), Result::Done);
    EXPECT_EQ(rig.cdbs(op::kStartStopUnit).size(), 3U);
    EXPECT_TRUE(rig.drive.state().isTrayOpen);
}

// A host may go on after its first step was refused. The drive would write as the last program left it, for real.
TEST(DvdWriting, WritesNothingAfterTheFirstStepOfATestWasRefused)
{
    for (const Profile profile : {Profile::DvdRw, Profile::DvdR}) {
        SCOPED_TRACE(static_cast<int>(profile));
        RecorderRig rig(blankMedium(profile));
        rig.drive.state().pages.at(0x05).at(2) = 0x20; // a real write of packets
        const WriteRoutines routines = rig.prepare(CueSheet(dvdPlan(16)), WriteMode::DiscAtOnce, true);
        rig.port.fail(op::kModeSelect10, sense::kInvalidFieldInCdb);
        EXPECT_EQ(writeRegardless(rig, routines).front(), static_cast<int>(Result::NotPossible));
        EXPECT_THAT(rig.port.log(op::kWrite10), IsEmpty());
        EXPECT_TRUE(rig.medium().isBlank());
    }
}

/// The tracks of a DVD from LBA 0, each as long as given and behind a pre-gap of the first of its pair.
DiscPlan dvdTracks(std::initializer_list<std::pair<int, int>> gapsAndLengths)
{
    DiscPlan plan{.tracks = {}, .start = 0};
    for (const auto& [gap, length] : gapsAndLengths)
        plan.tracks.push_back({.length = length, .preGap = gap});
    return plan;
}

// Tracks follow each other without regard to packets, and a write-once disc takes each packet once and in order.
TEST(DvdWriting, WritesEachPacketOfASequentialDiscOnceWhenATrackEndsWithinIt)
{
    const std::pair<const char*, DiscPlan> plans[] = {
        {"the next track goes on in the packet", dvdTracks({{0, 20}, {0, 20}})},
        {"a track within one packet", dvdTracks({{0, 20}, {0, 3}, {0, 20}})},
        {"the last track ends with the packet", dvdTracks({{0, 20}, {0, 12}})},
        {"the next track begins in a later packet", dvdTracks({{0, 20}, {20, 20}})},
    };
    for (const Profile profile : {Profile::DvdPlusR, Profile::DvdRw}) {
        for (const auto& [name, plan] : plans) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(profile) << ", " << name);
            RecorderRig rig(blankMedium(profile));
            const CueSheet sheet(plan);
            EXPECT_EQ(burn(*rig, sheet, WriteMode::DiscAtOnce), std::nullopt);
            EXPECT_EQ(firstDifference(*rig, sheet), std::nullopt);

            // Nor is the medium asked twice about the rest of a packet.
            const Bytes opcodes = rig.port.opcodes();
            int queries = 0;
            for (auto opcode = std::ranges::find(opcodes, op::kWrite10); opcode != opcodes.end(); ++opcode) {
                queries = *opcode == op::kWrite10 ? 0 : queries + (*opcode == op::kGetConfiguration);
                EXPECT_LE(queries, 1);
            }
        }
    }
}

// A rewritable disc takes a packet again, so a track's last one goes out at its end.
TEST(DvdWriting, WritesTheLastPacketOfEachTrackOfARewritableDiscAtTheTracksEnd)
{
    const std::pair<Medium, std::vector<std::string>> cases[] = {
        {formattedMedium(Profile::DvdPlusRw),
         {"2A 00 00 00 00 00 00 00 10 00", "2A 00 00 00 00 10 00 00 04 00", "2A 00 00 00 00 10 00 00 10 00",
          "2A 00 00 00 00 20 00 00 08 00"}},
        {formattedMedium(Profile::DvdRwOverwrite),
         {"2A 00 00 00 00 00 00 00 10 00", "2A 00 00 00 00 10 00 00 10 00", "2A 00 00 00 00 10 00 00 10 00",
          "2A 00 00 00 00 20 00 00 10 00"}},
    };
    for (const auto& [medium, writes] : cases) {
        SCOPED_TRACE(static_cast<int>(medium.profile));
        RecorderRig rig(medium);
        const CueSheet sheet(dvdTracks({{0, 20}, {0, 20}}));
        EXPECT_EQ(burn(*rig, sheet, WriteMode::Overwrite), std::nullopt);
        EXPECT_EQ(firstDifference(*rig, sheet), std::nullopt);
        EXPECT_THAT(rig.cdbs(op::kWrite10), ElementsAreArray(writes));
    }
}

// The host fails in the next track, or gives it up: the track that it has ended still reaches the disc whole.
TEST(DvdWriting, WritesThePacketThatATracksEndHeldWhenTheHostStops)
{
    for (const WriteStep step : {WriteStep::Flush, WriteStep::Cancel}) {
        for (const bool refused : {false, true}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(step) << (refused ? ", refused" : ""));
            RecorderRig rig(blankMedium(Profile::DvdPlusR));
            const WriteRoutines routines = rig.prepare(CueSheet(dvdTracks({{0, 20}, {0, 20}})), WriteMode::DiscAtOnce);
            ASSERT_EQ(routines.step(WriteStep::Begin), Result::Done);
            SRB_ExecSCSICmd request{};
            ASSERT_EQ(writeSectors(routines, 0, 20, request), Result::Done);
            ASSERT_EQ(routines.step(WriteStep::EndTrack), Result::Done);
            ASSERT_EQ(writeSectors(routines, 20, 2, request), Result::Done);
            if (refused)
                rig.port.fail(op::kWrite10, sense::kWriteError);

            const bool answersRefusal = refused && step == WriteStep::Flush;
            EXPECT_EQ(routines.step(step), answersRefusal ? Result::DeviceError : Result::Done);
            EXPECT_EQ(rig.cdbs(op::kWrite10).back(), "2A 00 00 00 00 10 00 00 10 00");
            for (int lba = 16; lba < 32 && !refused; ++lba)
                ASSERT_EQ(rig.medium().frames.at(lba).bytes, Bytes(2048, lba < 22 ? 0xAB : 0)) << lba;
        }
    }
}

/// A disc on which the first `sectors` hold data of their own.
Medium holding(Medium medium, int sectors)
{
    for (int lba = 0; lba < sectors; ++lba)
        medium.frames[lba] = {SectorType::Mode1, pressedData(lba, kUserBytes)};
    return medium;
}

/// A DVD-RW in restricted overwrite that was formatted quickly, and whose track grows at its end.
Medium growing(int end)
{
    Medium medium = blankMedium(Profile::DvdRwOverwrite);
    medium.addTrack({.end = end, .isOpen = true});
    return holding(medium, end);
}

TEST(DvdRewriting, ChangesExactlyTheSectorsThatTheHostHandsOver)
{
    // One sector in the middle of a packet, and a run that begins and ends within one
    const std::pair<int, std::uint32_t> writes[] = {{20, 1}, {1000, 11}};
    for (const Medium& medium : {holding(formattedMedium(Profile::DvdPlusRw), 1024),
                                 holding(formattedMedium(Profile::DvdRwOverwrite), 1024), growing(1008)}) {
        for (const auto& [first, count] : writes) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(medium.profile) << ", " << count << " at " << first);
            RecorderRig rig(medium);
            const WriteRoutines routines = rig.prepare(CueSheet(dvdPlan(16)), WriteMode::Overwrite);
            ASSERT_EQ(routines.step(WriteStep::Begin), Result::Done);
            SRB_ExecSCSICmd request{};
            ASSERT_EQ(writeSectors(routines, first, count, request), Result::Done);
            ASSERT_EQ(routines.step(WriteStep::EndTrack), Result::Done);

            // Behind the end of a growing track there is nothing to keep, and the rest of its last packet is blank.
            for (int lba = 0; lba < 1024; ++lba) {
                const bool isGiven = lba >= first && lba < first + static_cast<int>(count);
                const auto before = medium.frameAt(lba);
                const auto after = rig.medium().frameAt(lba);
                if (!before && !after)
                    continue;
                ASSERT_TRUE(after) << lba;
                ASSERT_EQ(after->bytes, isGiven ? Bytes(2048, 0xAB) : before ? before->bytes : Bytes(2048)) << lba;
            }
        }
    }
}

TEST(DvdRewriting, KeepsTheRestOfAPacketOnADiscThatTheDriveDoesNotName)
{
    // The drive refuses GET CONFIGURATION, or hands over no more than the length field of its header.
    const std::pair<const char*, std::function<void(RecorderRig&)>> silences[] = {
        {"refused", [](RecorderRig& rig) { rig.port.fail(op::kGetConfiguration, sense::kInvalidFieldInCdb); }},
        {"short",
         [](RecorderRig& rig) {
             rig.port.handle({op::kGetConfiguration}, [&rig](const Command& command) {
                 Command header = command;
                 header.data = command.data.first(4);
                 if (const auto failure = rig.drive.execute(header))
                     throw Refusal{*failure};
             });
         }},
    };
    // A sequential disc is blank behind the end of what it holds, and the rest of a packet there is padded.
    for (const Medium& medium :
         {holding(formattedMedium(Profile::DvdRwOverwrite), 64), growing(1008), blankMedium(Profile::DvdRw)}) {
        for (const auto& [name, silence] : silences) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(medium.profile) << ", " << name);
            RecorderRig rig(medium);
            const WriteRoutines routines = rig.prepare(CueSheet(dvdPlan(16)), WriteMode::Overwrite);
            ASSERT_EQ(routines.step(WriteStep::Begin), Result::Done);
            silence(rig);
            SRB_ExecSCSICmd request{};
            ASSERT_EQ(writeSectors(routines, 5, 1, request), Result::Done);
            ASSERT_EQ(routines.step(WriteStep::EndTrack), Result::Done);
            EXPECT_THAT(rig.cdbs(op::kWrite10), ElementsAre("2A 00 00 00 00 00 00 00 10 00"));
            for (int lba = 0; lba < 16; ++lba) {
                const auto before = medium.frameAt(lba);
                const auto after = rig.medium().frameAt(lba);
                ASSERT_TRUE(after) << lba;
                ASSERT_EQ(after->bytes, lba == 5 ? Bytes(2048, 0xAB) : before ? before->bytes : Bytes(2048)) << lba;
            }
        }
    }
}

TEST(DvdRewriting, WritesNothingOfAPacketWhoseRestCannotBeRead)
{
    RecorderRig rig(holding(formattedMedium(Profile::DvdRwOverwrite), 64));
    const WriteRoutines routines = rig.prepare(CueSheet(dvdPlan(16)), WriteMode::Overwrite);
    routines.step(WriteStep::Begin);
    rig.port.fail(op::kRead10, sense::kUnrecoveredReadError);
    SRB_ExecSCSICmd request{};
    EXPECT_EQ(writeSectors(routines, 20, 1, request), Result::Done);

    // The next packet's sector makes the cache write the first. The read went out in a block of the library's, so the
    // host's block names its own write, and carries the read's failure.
    Bytes next(2048, 0xCD);
    EXPECT_EQ(routines.write(40, TSectorMode::Mode1, next.data(), 2048, nullptr, &request, 0, 0, 0),
              Result::DeviceError);
    EXPECT_EQ(request.SRB_Status, SrbStatus::Error);
    EXPECT_EQ(toHex(request.CDBByte, 0, 10), "2A 00 00 00 00 28 00 00 01 00");
    EXPECT_EQ(request.SRB_BufPointer, next.data());
    EXPECT_EQ(request.SRB_BufLen, 2048U);
    EXPECT_EQ(request.SenseArea[12], 0x11);

    EXPECT_EQ(routines.step(WriteStep::EndTrack), Result::DeviceError);
    EXPECT_THAT(rig.cdbs(op::kWrite10), IsEmpty());
    EXPECT_EQ(rig.medium().frames.at(20).bytes, pressedData(20, kUserBytes));
}

TEST(Fixation, ClosesEachMediumInItsOwnWay)
{
    const auto withOpenTrack = [](Profile profile) {
        Medium medium = blankMedium(profile);
        medium.addTrack({.end = 32, .isOpen = true});
        return medium;
    };
    const std::tuple<Medium, bool, Bytes> cases[] = {
        {withOpenTrack(Profile::DvdR), false, {1, 2}},        {withOpenTrack(Profile::DvdRw), true, {1, 2}},
        {withOpenTrack(Profile::DvdRwOverwrite), false, {2}}, {formattedMedium(Profile::DvdRwOverwrite), false, {}},
        {withOpenTrack(Profile::DvdPlusR), false, {1, 5}},    {withOpenTrack(Profile::DvdPlusR), true, {1, 2}},
        {formattedMedium(Profile::DvdPlusRw), false, {3}},    {formattedMedium(Profile::DvdRam), false, {}},
    };
    for (const auto& [medium, openNext, functions] : cases) {
        SCOPED_TRACE(static_cast<int>(medium.profile));
        RecorderRig rig(medium);
        rig.prepare(CueSheet(dvdPlan(32)), WriteMode::DiscAtOnce, true);
        const bool canSimulate = medium.profile == Profile::DvdR || medium.profile == Profile::DvdRw;
        EXPECT_EQ(rig->Fixate(0, openNext), canSimulate ? Result::Done : Result::NotPossible) << "the test refused";
        EXPECT_THAT(rig.port.log(), IsEmpty()) << "in a test write";

        rig.prepare(CueSheet(dvdPlan(32)), WriteMode::DiscAtOnce);
        rig.drive.state().pages.at(0x05).at(2) = 0; // the probe has left the drive set for a test write
        EXPECT_EQ(rig->Fixate(0, openNext), Result::Done);
        EXPECT_THAT(closeFunctions(rig), ElementsAreArray(functions));
        EXPECT_EQ(rig.medium().isComplete, !openNext);
    }
}

TEST(Fixation, ClosesTheTracksOfADashDiscForRealAfterATestWrite)
{
    for (const Profile profile : {Profile::DvdR, Profile::DvdRw}) {
        SCOPED_TRACE(static_cast<int>(profile));
        Medium medium = blankMedium(profile);
        medium.addTrack({.end = 32, .isOpen = true});
        RecorderRig rig(medium);
        rig.drive.state().pages.at(0x05).at(2) = 0x10; // as a test write has left it
        rig.prepare(CueSheet(dvdPlan(32)), WriteMode::DiscAtOnce);

        EXPECT_EQ(rig->Fixate(0, false), Result::Done);
        Bytes order;
        std::ranges::copy_if(rig.port.opcodes(), std::back_inserter(order), [](std::uint8_t opcode) {
            return opcode == op::kModeSelect10 || opcode == op::kCloseTrackSession;
        });
        EXPECT_THAT(order, ElementsAre(op::kModeSelect10, op::kCloseTrackSession, op::kCloseTrackSession));
        EXPECT_EQ(rig.lastWriteParameters().at(2) & 0x10, 0);
        EXPECT_FALSE(rig.medium().tracks.back().isOpen);
        EXPECT_TRUE(rig.medium().isComplete);
    }
}

TEST(Fixation, FailsWhenThePageThatClosesASessionCannotBeRead)
{
    for (const Profile profile : {Profile::CdR, Profile::DvdR, Profile::DvdRw}) {
        RecorderRig rig(quickBlank(profile));
        rig.port.fail(op::kModeSense10, sense::kInvalidFieldInCdb);
        EXPECT_EQ(rig->Fixate(0, false), Result::DeviceError);
        EXPECT_THAT(closeFunctions(rig), IsEmpty());
    }
}

TEST(Fixation, FinalisesADvdPlusRInTheOlderWayWhenItIsStillOpen)
{
    const auto fixate = [](std::optional<support::Sense> newer, std::optional<support::Sense> older) {
        RecorderRig rig(blankMedium(Profile::DvdPlusR));
        rig.port.handle({op::kCloseTrackSession}, [&](const Command& command) {
            if (const auto refusal = command.cdb[2] == 5 ? newer : older)
                throw Refusal{*refusal};
        });
        const Result result = rig->Fixate(0, false);
        EXPECT_THAT(closeFunctions(rig), ElementsAre(5, 3));
        return result;
    };
    EXPECT_EQ(fixate(sense::kInvalidFieldInCdb, {}), Result::Done);
    EXPECT_EQ(fixate({}, sense::kInvalidFieldInCdb), Result::Done);
    EXPECT_EQ(fixate({}, sense::kWriteError), Result::DeviceError);
    EXPECT_EQ(fixate(sense::kInvalidFieldInCdb, sense::kInvalidFieldInCdb), Result::DeviceError);
}

} // namespace
