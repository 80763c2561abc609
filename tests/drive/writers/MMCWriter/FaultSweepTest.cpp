#include "tests/support/drive/library/RecorderRig.h"

#include <gtest/gtest.h>

// A disc that was not written is never reported as written: in one burn of each kind, every write and every closing
// command fails in turn.

namespace {

using namespace drive;
using namespace support;

struct Kind
{
    std::string name;
    Medium medium;
    WriteMode mode;
    RegistryValues values{};
};

void PrintTo(const Kind& kind, std::ostream* out)
{
    *out << kind.name;
}

std::vector<Kind> kinds()
{
    return {
        {"TrackAtOnce", quickBlank(), WriteMode::TrackAtOnce},
        {"TrackAtOnceWithLongCommands", quickBlank(), WriteMode::TrackAtOnce, {{"WriteType", 1U}}},
        {"CueSheet", quickBlank(), WriteMode::DiscAtOnce},
        {"Stream", quickBlank(), WriteMode::SessionAtOnce, {{"WriteDataModeType", 4U}, {"WriteType", 1U}}},
        {"TrackTable", quickBlank(), WriteMode::DiscAtOnce, {{"WriteDataModeType", 2U}}},
        {"Raw", quickBlank(), WriteMode::Raw, {{"RAWSectorModeSupport", 0x40000U}}},
        {"DvdRAtOnce", blankMedium(Profile::DvdR), WriteMode::DiscAtOnce},
        {"DvdRIncremental", blankMedium(Profile::DvdR), WriteMode::SessionAtOnce},
        {"DvdRw", blankMedium(Profile::DvdRw), WriteMode::DiscAtOnce},
        {"DvdPlusR", blankMedium(Profile::DvdPlusR), WriteMode::DiscAtOnce},
        {"DvdPlusRw", formattedMedium(Profile::DvdPlusRw), WriteMode::Overwrite},
        {"DvdRam", formattedMedium(Profile::DvdRam), WriteMode::Overwrite},
    };
}

bool writesOrCloses(const Command& command)
{
    const std::set<std::uint8_t> opcodes = {op::kWrite10,          op::kWrite12,          op::kWriteStream,
                                            op::kSendCueSheet,     op::kSendTrackTable,   op::kReserveTrack,
                                            op::kSynchronizeCache, op::kCloseTrackSession};
    return opcodes.contains(command.opcode());
}

struct Attempt
{
    Bytes failedCdb; ///< empty when the burn has fewer commands than were let pass
    bool hostLearnt;
    bool isClosed;
};

Attempt burnWithFault(const Kind& kind, int commandsToPass)
{
    RecorderRig rig(kind.medium, kind.values, vendorCommandModel());
    rig.port.stopLogging();
    // Recording a lead-out some six hundred times over would take minutes.
    if (kind.mode == WriteMode::Raw)
        rig.port.reply({op::kWrite10}, {});

    Attempt attempt;
    const auto isDue = [&](const Command& command) {
        if (!writesOrCloses(command) || commandsToPass-- != 0)
            return false;
        attempt.failedCdb.assign(command.cdb.begin(), command.cdb.end());
        return true;
    };
    rig.port.failWhen(isDue, sense::kWriteError);

    const DiscPlan cd{.tracks = {{TSectorMode::Audio, 7, 150, 16}, {TSectorMode::Audio, 4, 150, 2}},
                      .cdTextPacks = cdTextPacks(5)};
    attempt.hostLearnt = burn(*rig, CueSheet(kind.medium.isCd() ? cd : dvdPlan(37)), kind.mode).has_value();
    attempt.isClosed = rig.medium().isComplete;
    return attempt;
}

class FaultSweep : public testing::TestWithParam<Kind>
{};

TEST_P(FaultSweep, TheHostLearnsOfEveryMediumError)
{
    int command = 0;
    for (;; ++command) {
        const Attempt attempt = burnWithFault(GetParam(), command);
        if (attempt.failedCdb.empty()) {
            EXPECT_FALSE(attempt.hostLearnt) << "without any fault";
            break;
        }

        // Closing a track is left to be judged by closing the session. Where that works, nothing is amiss.
        const bool closesTrack = attempt.failedCdb[0] == op::kCloseTrackSession && attempt.failedCdb[2] == 1;
        EXPECT_TRUE(attempt.hostLearnt || (closesTrack && attempt.isClosed))
            << "command " << command << ": " << toHex(attempt.failedCdb);
    }
    EXPECT_GE(command, 5);
}

INSTANTIATE_TEST_SUITE_P(Burns, FaultSweep, testing::ValuesIn(kinds()), testing::PrintToStringParamName());

TEST(RefusedFlush, OnlyCountsWhenTheMediumOrTheDriveHasFailed)
{
    const std::pair<support::Sense, Result> answers[] = {
        {sense::kInvalidFieldInCdb, Result::Done},
        {sense::kWriteError, Result::DeviceError},
        {sense::kInternalFailure, Result::DeviceError},
        {{0x23, 0x0C, 0x00}, Result::DeviceError}, // with a flag above the key
    };
    for (const auto& [refusal, expected] : answers) {
        RecorderRig rig;
        const CueSheet sheet({{{.postGap = 150}}});
        rig.port.reply({op::kWrite10}, {}); // takes the post-gap
        rig.port.fail(op::kSynchronizeCache, refusal);
        EXPECT_EQ(rig.prepare(sheet, WriteMode::TrackAtOnce).step(WriteStep::EndTrack), expected);

        const WriteRoutines atOnce = rig.prepare(sheet, WriteMode::DiscAtOnce);
        EXPECT_EQ(atOnce.step(WriteStep::Finish), expected);
        EXPECT_EQ(atOnce.step(WriteStep::Flush), Result::Done);
        EXPECT_EQ(atOnce.step(WriteStep::Cancel), Result::Done);

        rig.port.clearFaults();
        // A post-gap, by contrast, is missing from the disc whatever the drive's reason.
        rig.port.fail(op::kWrite10, refusal);
        EXPECT_EQ(rig.prepare(sheet, WriteMode::TrackAtOnce).step(WriteStep::EndTrack), Result::DeviceError);
    }
}

} // namespace
