#include "tests/support/drive/library/RecorderRig.h"

#include <gtest/gtest.h>

#include <bit>
#include <sstream>

// What the host handed over is what is on the disc: for every medium, and every write mode and sector mode that the
// capability record offers for it.

namespace {

using namespace drive;
using namespace support;

struct Combination
{
    std::string name;
    Medium medium;
    int offers; ///< how many pairs of write mode and sector mode there are to try
    RegistryValues values{};
    DriveModel model = recorderModel();
};

void PrintTo(const Combination& combination, std::ostream* out)
{
    *out << combination.name;
}

DriveModel changed(void (*change)(DriveModel&))
{
    DriveModel model = recorderModel();
    change(model);
    return model;
}

std::vector<Combination> combinations()
{
    const DriveModel vendorDrive = vendorCommandModel();
    const DriveModel olderDrive = changed([](DriveModel& model) {
        model.rawBlockTypes = {1};
        model.hasBlockDescriptor = model.hasUnderrunPage = true;
        model.hasUnderrunProtection = false;
    });
    const DriveModel rawOnlyDrive = changed([](DriveModel& model) { model.writeTypes = {WriteType::Raw}; });
    const RegistryValues noRaw = {{"RAWSectorModeSupport", 0U}};
    const auto with = [&](RegistryValues values) {
        values.insert(noRaw.begin(), noRaw.end());
        return values;
    };
    // The database may offer the data modes with a sub-channel, which the host holds scrambled, for writing at once.
    const auto offeringSubchannel = [&](RegistryValues values) {
        values.insert({{"TAOSectorModeSupport", 0x3C22031U}, {"SAOSectorModeSupport", 0x3E32031U}});
        return with(values);
    };
    // And audio with all of its sub-channel as the host has it
    const auto offeringRawPW = [&](RegistryValues values) {
        values.insert({{"TAOSectorModeSupport", 0x122031U}, {"SAOSectorModeSupport", 0x132031U}});
        return with(values);
    };

    return {
        {"CdR", quickBlank(Profile::CdR), 28},
        {"CdRw", quickBlank(Profile::CdRw), 28},
        {"CdROnADriveWithoutPW", quickBlank(), 28, {}, olderDrive},
        {"CdROnADriveWithoutCueSheets", quickBlank(), 23, {{"SAOSupported", 1U}, {"DAOSupported", 1U}}, rawOnlyDrive},
        {"CdRByTrackTable", quickBlank(), 12, with({{"WriteDataModeType", 2U}, {"SAOSupported", 0U}}), vendorDrive},
        {"CdRByStream", quickBlank(), 19, with({{"WriteDataModeType", 4U}, {"WriteType", 1U}}), vendorDrive},
        {"CdROfferingDataWithSubchannel", quickBlank(), 27, offeringSubchannel({})},
        {"CdRByStreamOfferingDataWithSubchannel", quickBlank(), 27,
         offeringSubchannel({{"WriteDataModeType", 4U}, {"WriteType", 1U}}), vendorDrive},
        {"CdROfferingAudioWithRawPW", quickBlank(), 20, offeringRawPW({})},
        {"CdRByStreamOfferingAudioWithRawPW", quickBlank(), 20,
         offeringRawPW({{"WriteDataModeType", 4U}, {"WriteType", 1U}}), vendorDrive},
        {"DdcdR", quickBlank(Profile::DdcdR), 6, noRaw},
        {"DdcdRw", quickBlank(Profile::DdcdRw), 6, noRaw},
        {"DvdR", blankMedium(Profile::DvdR), 2},
        {"DvdRw", blankMedium(Profile::DvdRw), 3},
        {"DvdRwInRestrictedOverwrite", formattedMedium(Profile::DvdRwOverwrite), 3},
        {"DvdPlusR", blankMedium(Profile::DvdPlusR), 2},
        {"DvdPlusRDoubleLayer", blankMedium(Profile::DvdPlusRDoubleLayer), 2},
        {"DvdPlusRw", formattedMedium(Profile::DvdPlusRw), 1},
        {"DvdRam", formattedMedium(Profile::DvdRam), 2},
    };
}

/// The second track only starts where the cue sheet says when the first one's post-gap is all there.
DiscPlan planFor(const Medium& medium, WriteMode mode, TSectorMode sectorMode)
{
    DiscPlan plan = medium.isCd() ? DiscPlan{{{sectorMode, 14, 150, 16}, {sectorMode, 5, 150, 2}}} : dvdPlan(37);
    plan.leavesOpen = mode == WriteMode::SessionAtOnce;
    return plan;
}

void expectBurnt(RecorderRig& rig, const Combination& combination, WriteMode mode, const CueSheet& sheet)
{
    const auto failure = burn(*rig, sheet, mode);

    // The record offers the P-W modes on every drive that writes raw. One without them fails before its first sector.
    if (hostSector(sheet.record.Tracks[0], 0).size() == 2448 && !combination.model.rawBlockTypes.contains(3)) {
        EXPECT_EQ(failure, "step 1 answered 16");
        EXPECT_TRUE(rig.medium().frames.empty());
        return;
    }
    ASSERT_EQ(failure, std::nullopt);

    EXPECT_GE(rig.layout().TrackCount, sheet.record.NumOfTracks);
    EXPECT_EQ(rig.medium().tracks.size(), sheet.record.NumOfTracks);
    if (!rig.medium().isOverwritable()) {
        EXPECT_FALSE(rig.medium().hasOpenSession());
        // A CD session can only be left open on a drive that takes cue sheets.
        const bool canStayOpen = combination.model.writeTypes.contains(WriteType::SessionAtOnce);
        EXPECT_EQ(rig.medium().isComplete, mode != WriteMode::SessionAtOnce || !canStayOpen);
    }
    EXPECT_EQ(firstDifference(*rig, sheet), std::nullopt);
}

void burnAndCompare(const Combination& combination, WriteMode mode, TSectorMode sectorMode)
{
    SCOPED_TRACE(testing::Message() << "write mode " << static_cast<int>(mode) << ", sector mode "
                                    << static_cast<int>(sectorMode));
    RecorderRig rig(combination.medium, combination.values, combination.model);
    rig.port.stopLogging();
    expectBurnt(rig, combination, mode, CueSheet(planFor(combination.medium, mode, sectorMode)));
}

/// What a write can change on a disc.
std::string summary(const Medium& medium)
{
    std::ostringstream text;
    text << medium.tracks.size() << " tracks, " << medium.sessions.size() << " sessions, " << medium.frames.size()
         << " frames" << (medium.isComplete ? ", complete" : "") << (medium.layerBreak ? ", layer break" : "");
    return text.str();
}

/// A test write either runs through and leaves the disc alone, or is refused before a command goes out. Either way the
/// real write that follows is real.
void rehearseAndBurn(const Combination& combination, WriteMode mode, TSectorMode sectorMode, bool isOffered)
{
    SCOPED_TRACE(testing::Message() << "write mode " << static_cast<int>(mode));
    RecorderRig rig(combination.medium, combination.values, combination.model);
    const CueSheet sheet(planFor(combination.medium, mode, sectorMode));
    const std::string before = summary(rig.medium());

    rig->SetCueSheet(&sheet.record);
    const Result chosen = rig->SetWriteMode(kMaximumSpeed, true, mode, 0);
    if (chosen == Result::Done) {
        rig.port.stopLogging();
        EXPECT_EQ(burn(*rig, sheet, mode, {.isTest = true}), std::nullopt);
    } else {
        EXPECT_FALSE(isOffered);
        EXPECT_EQ(chosen, Result::NotPossible);
        rig.port.clearLog();
        const WriteRoutines routines(*rig);
        Bytes buffer(2048);
        SRB_ExecSCSICmd request{};
        for (const WriteStep step : {WriteStep::Begin, WriteStep::BeginTrack, WriteStep::EndTrack, WriteStep::Finish})
            EXPECT_EQ(routines.step(step), Result::NotPossible);
        EXPECT_EQ(routines.build(0, sectorMode, buffer.data(), 2048, 0, nullptr, 0), Result::NotPossible);
        EXPECT_EQ(routines.write(0, sectorMode, buffer.data(), 2048, nullptr, &request, 0, 0, 0), Result::NotPossible);
        EXPECT_TRUE(rig.port.log().empty());
        rig.port.stopLogging();
    }
    EXPECT_EQ(summary(rig.medium()), before);
    expectBurnt(rig, combination, mode, sheet);
}

class RoundTrip : public testing::TestWithParam<Combination>
{};

TEST_P(RoundTrip, ReadsBackWhatWasHandedOverInEveryModeOnOffer)
{
    const Combination& combination = GetParam();
    const TDriverCaps caps = RecorderRig(combination.medium, combination.values, combination.model).caps();

    int offers = 0;
    std::uint8_t mode = 0;
    for (const TWriteModeCaps& group : {caps.Tao, caps.Sao, caps.Dao, caps.Raw, caps.Ovr, caps.Fpw}) {
        for (std::uint8_t sectorMode = 0; group.Supported && sectorMode < 32; ++sectorMode) {
            if ((group.SectorModes >> sectorMode & 1) != 0) {
                burnAndCompare(combination, WriteMode{mode}, TSectorMode{sectorMode});
                ++offers;
            }
        }
        ++mode;
    }
    EXPECT_EQ(offers, combination.offers);
}

TEST_P(RoundTrip, TestWritesLeaveTheDiscAsItWasAndTheWriteAfterOneIsReal)
{
    const Combination& combination = GetParam();
    const TDriverCaps caps = RecorderRig(combination.medium, combination.values, combination.model).caps();

    std::uint8_t mode = 0;
    for (const TWriteModeCaps& group : {caps.Tao, caps.Sao, caps.Dao, caps.Raw, caps.Ovr, caps.Fpw}) {
        if (group.Supported) {
            const auto lowest = static_cast<std::uint8_t>(std::countr_zero(group.SectorModes));
            rehearseAndBurn(combination, WriteMode{mode}, TSectorMode{lowest}, group.TestWriteSupport != 0);
        }
        ++mode;
    }
}

INSTANTIATE_TEST_SUITE_P(Media, RoundTrip, testing::ValuesIn(combinations()), testing::PrintToStringParamName());

// Nor is audio whose sub-channel the drive would have to write as it is.
TEST(RoundTripOfDataWithSubchannel, IsNotOfferedWhereTheDriveTakesATrackTable)
{
    constexpr std::uint32_t kDataWithSubchannel = 0x3D00000;
    for (const std::uint32_t method : {0U, 2U}) {
        const RegistryValues values = {{"WriteDataModeType", method},
                                       {"SAOSupported", 1U},
                                       {"SAOSectorModeSupport", 0x3F32031U},
                                       {"RAWSectorModeSupport", 0U}};
        const TDriverCaps caps = RecorderRig(quickBlank(), values, vendorCommandModel()).caps();
        EXPECT_EQ(caps.Sao.SectorModes & kDataWithSubchannel, method == 2 ? 0 : kDataWithSubchannel) << method;
        EXPECT_EQ(caps.Sao.SectorModes & ~kDataWithSubchannel, 0x232031U) << method;
    }
}

// The drive writes a whole Mode 1 sector as it is given it, so gaps that the library makes up must be sound as they
// are.
TEST(RoundTripOfGaps, LeavesEveryDataSectorOnTheDiscSound)
{
    using enum TSectorMode;
    const std::vector<PlannedTrack> raw = {{Mode1Raw, 10, 150, 5}, {Mode1, 10, 150, 5}};
    const std::vector<PlannedTrack> withQ = {{Mode1Raw, 10, 150, 5}, {Mode1PQ, 10, 150, 5}, {Mode1PW, 10, 150, 5}};
    const std::tuple<WriteMode, std::vector<PlannedTrack>, RegistryValues, DriveModel> cases[] = {
        {WriteMode::TrackAtOnce, withQ, {}, recorderModel()},
        {WriteMode::DiscAtOnce, withQ, {}, recorderModel()},
        {WriteMode::DiscAtOnce, raw, {{"WriteDataModeType", 2U}, {"RAWSectorModeSupport", 0U}}, vendorCommandModel()},
    };
    for (const auto& [mode, tracks, values, model] : cases) {
        SCOPED_TRACE(testing::Message() << "write mode " << static_cast<int>(mode)
                                        << (values.empty() ? "" : ", other"));
        RecorderRig rig(quickBlank(), values, model);
        rig.port.stopLogging();
        const CueSheet sheet({tracks});
        ASSERT_EQ(burn(*rig, sheet, mode), std::nullopt);
        int gapSectors = 0;
        for (const auto& [lba, frame] : rig.medium().frames) {
            const Track* track = rig.medium().trackAt(lba);
            if (!track || (lba >= track->start && lba < track->end - 5))
                continue;
            ++gapSectors;
            EXPECT_EQ(frame.type, SectorType::Mode1) << lba;
            EXPECT_EQ(sectorFault(frame.bytes, lba), "") << lba;
        }
        EXPECT_GE(gapSectors, 9);
    }
}

TEST(RoundTripOfSessions, AddsASessionInEachWayOfWritingACd)
{
    for (const WriteMode mode : {WriteMode::TrackAtOnce, WriteMode::DiscAtOnce, WriteMode::Raw}) {
        SCOPED_TRACE(static_cast<int>(mode));
        RecorderRig rig;
        rig.port.stopLogging();
        const CueSheet first({{{TSectorMode::Audio}}});
        ASSERT_EQ(burn(*rig, first, WriteMode::SessionAtOnce), std::nullopt);

        // Raw writing leaves the session open if the last mode that cared about it did.
        rig->SetWriteMode(1, false, WriteMode::DiscAtOnce, 0);
        const CueSheet second({{{TSectorMode::Mode2Mixed}}, rig.layout().NextWritable - 150, 2});
        ASSERT_EQ(burn(*rig, second, mode), std::nullopt);

        EXPECT_EQ(rig.layout().SessionCount, 2);
        EXPECT_EQ(rig.track(2).Start, 20 + 11400);
        EXPECT_TRUE(rig.medium().isComplete);
        EXPECT_EQ(firstDifference(*rig, first), std::nullopt);
        EXPECT_EQ(firstDifference(*rig, second), std::nullopt);
    }
}

TEST(RoundTripOfTestWrites, LeavesTheMediumBlank)
{
    const std::pair<Profile, WriteMode> cases[] = {
        {Profile::CdR, WriteMode::TrackAtOnce},
        {Profile::CdR, WriteMode::DiscAtOnce},
        {Profile::CdR, WriteMode::Raw},
        {Profile::DvdR, WriteMode::DiscAtOnce},
        {Profile::DvdR, WriteMode::SessionAtOnce},
    };
    for (const auto& [profile, mode] : cases) {
        RecorderRig rig(quickBlank(profile));
        rig.port.stopLogging();
        const CueSheet sheet(planFor(rig.medium(), mode, TSectorMode::Audio));
        EXPECT_EQ(burn(*rig, sheet, mode, {.isTest = true}), std::nullopt);
        EXPECT_TRUE(rig.medium().isBlank() && rig.medium().frames.empty()) << static_cast<int>(mode);
    }
}

/// One finished track, in a session that is still open.
Medium withOpenSession(Profile profile)
{
    Medium medium = quickBlank(profile);
    medium.addTrack({.end = 320});
    return medium;
}

// The probe ends with a test write, and a test write leaves its bit in the drive's page.
TEST(RoundTripOfClosing, AHostsOwnFixateClosesForRealAfterTheProbeOrATestWrite)
{
    for (const Profile profile : {Profile::CdR, Profile::CdRw, Profile::DvdR, Profile::DvdRw}) {
        for (const bool afterTest : {false, true}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(profile) << (afterTest ? ", after a test write" : ""));
            RecorderRig rig(withOpenSession(profile));
            rig.port.stopLogging();
            const bool isCd = rig.medium().isCd();
            const WriteMode mode = isCd ? WriteMode::TrackAtOnce : WriteMode::SessionAtOnce;
            if (afterTest) {
                const std::int32_t next = rig.layout().NextWritable;
                DiscPlan plan = isCd ? DiscPlan{{{}}, next - 150} : dvdPlan(32);
                plan.start = isCd ? next - 150 : next;
                plan.firstTrackNumber = 2;
                ASSERT_EQ(burn(*rig, CueSheet(plan), mode, {.isTest = true}), std::nullopt);
            }

            rig->SetWriteMode(kMaximumSpeed, false, mode, 0);
            EXPECT_EQ(rig->Fixate(0, false), Result::Done);
            EXPECT_EQ(rig.medium().tracks.size(), 1U);
            EXPECT_FALSE(rig.medium().hasOpenSession());
            EXPECT_TRUE(rig.medium().isComplete);
        }
    }
}

} // namespace
