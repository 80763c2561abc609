#include "platform/system/Event.h"
#include "tests/support/drive/library/RecorderRig.h"

#include <gmock/gmock.h>

namespace {

using namespace drive;
using namespace support;
using enum TSectorMode;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(TrackAtOnce, SetsTheWriteParametersForTheTrack)
{
    DriveModel model = recorderModel();
    model.hasBlockDescriptor = model.hasUnderrunPage = true;
    RecorderRig rig(quickBlank(), {}, model);
    const CueSheet sheet({.tracks = {{.mode = Mode2Mixed, .preGap = 200, .isrc = "ZZAB10700001"}},
                          .writeFlags = 4,
                          .upc = "0123456789012"});
    std::intptr_t start = -1;
    EXPECT_EQ(rig.prepare(sheet, WriteMode::TrackAtOnce, true).proc(WriteStep::BeginTrack, &start), Result::Done);

    EXPECT_EQ(start, 0);
    EXPECT_EQ(rig.drive.state().pages.at(0x30).at(3), 1) << "the underrun switch";
    EXPECT_EQ(rig.port.log(op::kModeSelect10).back().data,
              fromHex("0000000000000008 000000000000091C 0532 51 C4 0D 000000 20 000000000000 C8"
                      "80 30313233343536373839303132 0000 80 5A5A41423130373030303031 00000000000000"));
}

TEST(TrackAtOnce, GivesNoTrackTheCodesOfAnEarlierOne)
{
    RecorderRig rig;
    const CueSheet sheet(
        {.tracks = {{.mode = Audio, .postGap = 2, .isrc = "ZZAB10700001"}, {.mode = Audio}}, .upc = "0123456789012"});
    ASSERT_EQ(burn(*rig, sheet, WriteMode::TrackAtOnce), std::nullopt);
    EXPECT_EQ(rig.medium().catalogue, "0123456789012");
    EXPECT_EQ(rig.medium().tracks.at(0).isrc, "ZZAB10700001");
    EXPECT_EQ(rig.medium().tracks.at(1).isrc, "");

    rig.drive.insert(quickBlank());
    rig.layout();
    ASSERT_EQ(burn(*rig, CueSheet({{{Audio}}}), WriteMode::TrackAtOnce), std::nullopt);
    EXPECT_EQ(rig.medium().catalogue, "");
}

TEST(TrackAtOnce, ChoosesThePauseByWhatTheDriveCanDo)
{
    const std::tuple<RegistryValues, int, int> cases[] = {
        {{}, 0, 0},
        {{{"TAOPauseSupport", 0U}}, 150, 0},
        {{{"WriteType", 1U}}, 2, -148},
        {{{"WriteType", 1U}, {"WriteDataModeType", 3U}}, 0, 0},
    };
    for (const auto& [values, pause, expectedStart] : cases) {
        RecorderRig rig(quickBlank(), values);
        std::intptr_t start = -1;
        rig.prepare(CueSheet({{{Audio, 20, 0}}}), WriteMode::TrackAtOnce).proc(WriteStep::BeginTrack, &start);
        EXPECT_EQ(rig.lastWriteParameters().at(15), pause);
        EXPECT_EQ(start, expectedStart);
    }
}

TEST(TrackAtOnce, SendsThePauseInBothBytesOfItsField)
{
    const std::tuple<RegistryValues, int, const char*, int> cases[] = {
        {{}, 0, "00 00", 0},
        {{}, 150, "00 96", 0},
        {{}, 300, "01 2C", 0},
        {{{"WriteType", 1U}}, 150, "00 96", 0},
        {{{"WriteType", 1U}}, 300, "01 2C", 150},
        {{{"TAOPauseSupport", 0U}}, 300, "00 96", 0},
    };
    for (const auto& [values, preGap, field, expectedStart] : cases) {
        SCOPED_TRACE(preGap);
        RecorderRig rig(quickBlank(), values);
        rig.drive.state().pages.at(0x05).at(14) = 0x7F; // left there by an earlier program
        std::intptr_t start = -1;
        const WriteRoutines routines = rig.prepare(CueSheet({{{Audio, 20, preGap}}, -preGap}), WriteMode::TrackAtOnce);
        EXPECT_EQ(routines.proc(WriteStep::BeginTrack, &start), Result::Done);
        EXPECT_EQ(toHex(rig.lastWriteParameters(), 14, 2), field);
        EXPECT_EQ(start, expectedStart);
    }
}

TEST(TrackAtOnce, BeginsATrackOnlyWhenTheDriveHasTakenItsFormat)
{
    const CueSheet sheet({.tracks = {{Audio}}, .writeFlags = 1});
    const auto begin = [&](std::uint8_t failing, int times) {
        RecorderRig rig;
        const WriteRoutines routines = rig.prepare(sheet, WriteMode::TrackAtOnce);
        rig.port.fail(failing, sense::kInvalidFieldInCdb, times);
        std::intptr_t start = -1;
        const Result result = routines.proc(WriteStep::BeginTrack, &start);
        return std::tuple(result, start, rig.drive.state().writeParameters().isUnderrunProtected);
    };
    EXPECT_EQ(begin(op::kModeSense10, 1), std::tuple(Result::DeviceError, -1, false));
    EXPECT_EQ(begin(op::kModeSelect10, 2), std::tuple(Result::DeviceError, -1, false));
    EXPECT_EQ(begin(op::kModeSelect10, 1), std::tuple(Result::Done, 0, false));
    EXPECT_EQ(begin(op::kReadTrackInformation, 1), std::tuple(Result::Done, -1, true));

    RecorderRig rig;
    EXPECT_EQ(rig.prepare(CueSheet({{{Mode1Header}}}), WriteMode::TrackAtOnce).step(WriteStep::BeginTrack),
              Result::DeviceError);
    EXPECT_THAT(rig.port.log(), IsEmpty());
}

TEST(TrackAtOnce, LeavesTheLastTwoSectorsOfAPostGapToTheDrive)
{
    for (const auto& [postGap, end] : {std::pair{1, 22}, {150, 170}}) {
        RecorderRig rig;
        ASSERT_EQ(burn(*rig, CueSheet({{{Mode2Form1Subheader, 20, 150, postGap}}}), WriteMode::TrackAtOnce),
                  std::nullopt);
        EXPECT_EQ(rig.medium().tracks.at(0).end, end);
        EXPECT_EQ(rig.medium().frames.rbegin()->second.type, SectorType::Form1);
    }
}

TEST(TrackAtOnce, SendsAPostGapInTheTracksOwnBlocksOnlyToADriveThatRefusesTheUsualOnes)
{
    const std::tuple<TSectorMode, std::size_t, std::size_t> cases[] = {
        {Mode2Form1, 2332, 2048}, {Mode2Form1Subheader, 2332, 2056}, {AudioPQ, 2352, 2368}, {Mode1PW, 2352, 2448}};
    for (const auto& [mode, usual, own] : cases) {
        RecorderRig rig;
        const CueSheet sheet({{{mode, 20, 150, 3}}});
        rig.port.reply({op::kWrite10}, {});
        const auto lengthsSent = [&](Result expected) {
            EXPECT_EQ(rig.prepare(sheet, WriteMode::TrackAtOnce).step(WriteStep::EndTrack), expected);
            std::vector<std::size_t> lengths;
            for (const LoggedCommand& command : rig.port.log(op::kWrite10))
                lengths.push_back(command.length);
            return lengths;
        };
        EXPECT_THAT(lengthsSent(Result::Done), ElementsAre(usual));
        rig.port.fail(op::kWrite10, sense::kDataPhaseError, 1);
        EXPECT_THAT(lengthsSent(Result::Done), ElementsAre(usual, own));
        rig.port.fail(op::kWrite10, sense::kWriteError, 1);
        EXPECT_THAT(lengthsSent(Result::DeviceError), ElementsAre(usual));
        rig.port.fail(op::kWrite10, sense::kDataPhaseError, 2);
        EXPECT_THAT(lengthsSent(Result::DeviceError), ElementsAre(usual, own)) << "the track would end without its gap";
    }
}

TEST(TrackAtOnce, FailsAtTheEndOfATrackWhosePostGapTheDriveRefuses)
{
    RecorderRig rig;
    const WriteRoutines routines = rig.prepare(CueSheet({{{Audio, 20, 150, 3}}}), WriteMode::TrackAtOnce);
    rig.port.fail(op::kWrite10, sense::kInvalidFieldInCdb, 1);
    EXPECT_EQ(routines.step(WriteStep::EndTrack), Result::DeviceError);
    EXPECT_EQ(rig.port.log(op::kWrite10).size(), 1U) << "in the track's own blocks there is nothing else to try";
    EXPECT_EQ(rig.port.log(op::kSynchronizeCache).size(), 1U);
}

TEST(TrackAtOnce, FillsTheHostsRequestBlockWithEitherWriteCommand)
{
    for (const auto& [writeType, cdb] :
         {std::pair{0U, "2A 00 00 01 02 03 00 00 0A 00"}, {1U, "AA 00 00 01 02 03 00 00 00 0A 00 00"}}) {
        RecorderRig rig(quickBlank(), {{"WriteType", writeType}});
        const WriteRoutines routines = rig.prepare(CueSheet({{{Mode2Mixed}}}), WriteMode::TrackAtOnce);
        Bytes buffer(10 * 2336);
        SRB_ExecSCSICmd request{.SRB_Flags = 0xFF, .SRB_Hdr_Rsvd = 1};
        const sys::Event event;
        EXPECT_EQ(routines.write(0x010203, Mode2Mixed, buffer.data(), 10 * 2336, event.handle(), &request, 0, 0, 0),
                  Result::Done);

        EXPECT_EQ(toHex(request.CDBByte, 0, request.SRB_CDBLen), cdb);
        EXPECT_EQ(request.SRB_Flags, 0x50);
        EXPECT_EQ(request.SRB_Hdr_Rsvd, 0U);
        EXPECT_EQ(request.SRB_BufLen, 23320U);
        EXPECT_EQ(request.SRB_BufPointer, buffer.data());
        EXPECT_EQ(request.SRB_PostProc, event.handle());

        routines.step(WriteStep::Flush);
        EXPECT_EQ(rig.port.log(op::kSynchronizeCache).at(0).cdb.size(), request.SRB_CDBLen);
    }
}

TEST(TrackAtOnce, ClosesTheSessionWithTheDiscsTypeAndLeavesTheDiscOpenOnRequest)
{
    RecorderRig rig;
    ASSERT_EQ(burn(*rig, CueSheet({.tracks = {{Mode2Form1}}, .leavesOpen = true}), WriteMode::TrackAtOnce),
              std::nullopt);
    EXPECT_THAT(rig.cdbs(op::kCloseTrackSession),
                ElementsAre("5B 00 01 00 00 FF 00 00 00 00", "5B 01 02 00 00 00 00 00 00 00"));
    EXPECT_EQ(rig.medium().sessions.at(0).format, 0x20);
    EXPECT_FALSE(rig.medium().isComplete);
    EXPECT_EQ(rig.drive.state().busyPollsLeft, 0);
}

TEST(TrackAtOnce, ClosesAndRepairsSingleTracks)
{
    RecorderRig rig;
    rig.medium().addTrack({.end = 10, .isOpen = true, .isDamaged = true});
    EXPECT_EQ(rig->RepairTrack(1), Result::Done);
    EXPECT_FALSE(rig.medium().tracks.at(0).isDamaged);
    EXPECT_EQ(rig->CloseTrack(1), Result::Done);
    EXPECT_EQ(rig->RepairTrack(2), Result::DeviceError);
    EXPECT_EQ(rig->CloseTrack(2), Result::DeviceError);

    rig.drive.insert(blankMedium(Profile::DvdPlusR));
    rig.layout();
    EXPECT_EQ(rig->RepairTrack(1), Result::NotPossible);
}

} // namespace
