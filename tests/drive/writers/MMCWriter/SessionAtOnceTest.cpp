#include "tests/support/drive/library/RecorderRig.h"

#include <gmock/gmock.h>

namespace {

using namespace drive;
using namespace support;
using enum TSectorMode;
using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::string> sentCueSheet(const DiscPlan& plan)
{
    RecorderRig rig;
    const CueSheet sheet(plan);
    rig.prepare(sheet, WriteMode::DiscAtOnce).step(WriteStep::Begin);
    const Bytes data = rig.port.log(op::kSendCueSheet).at(0).data;
    std::vector<std::string> entries;
    for (std::size_t at = 0; at < data.size(); at += 8)
        entries.push_back(toHex(data, at, 8));
    return entries;
}

TEST(DriveCueSheet, ListsCodesGapsAndIndexesInOrder)
{
    EXPECT_THAT(sentCueSheet({.tracks = {{Mode1, 300, 150, 150}, {Audio, 2000, 0, 0, {750, 1500}, "ZZAB10700001"}},
                              .upc = "0123456789012"}),
                ElementsAre("02 30 31 32 33 34 35 36", "02 37 38 39 30 31 32 00", "41 00 00 01 00 00 00 00",
                            "41 01 00 10 00 00 00 00", "41 01 01 10 00 00 02 00", "03 02 5A 5A 41 42 31 30",
                            "03 02 37 30 30 30 30 31", "01 02 01 00 00 00 08 00", "01 02 02 00 00 00 12 00",
                            "01 02 03 00 00 00 1C 00", "01 AA 01 01 00 00 22 32"));
}

TEST(DriveCueSheet, TakesItsDataFormsFromTheSectorMode)
{
    // Lead-in, pre-gap, track and lead-out
    const std::pair<TSectorMode, const char*> cases[] = {
        {Mode1, "01 10 10 14"},         {Mode2Form1, "24 20 20 24"},  {Mode2Raw, "24 20 20 24"},
        {Mode2Formless, "34 30 30 34"}, {Mode1Raw, "14 11 11 14"},    {Audio, "01 00 00 01"},
        {AudioPQ, "01 00 40 41"},       {AudioRawPW, "01 00 C0 C1"},  {Mode1PW, "14 11 51 54"},
        {Mode2PQ, "24 21 61 64"},       {Mode1Header, "01 01 01 01"},
    };
    for (const auto& [mode, expected] : cases) {
        Bytes forms;
        for (const std::string& entry : sentCueSheet({{{mode}}}))
            forms.push_back(fromHex(entry)[3]);
        EXPECT_EQ(toHex(forms), expected) << static_cast<int>(mode);
    }
}

TEST(SessionAtOnce, WritesTheModesThatOnlyADatabaseEntryOffers)
{
    for (const TSectorMode mode : {Mode2Formless, AudioPQ, AudioPW}) {
        RecorderRig rig;
        const CueSheet sheet({{{mode, 10, 150, 4}}});
        EXPECT_EQ(burn(*rig, sheet, WriteMode::SessionAtOnce), std::nullopt);
        EXPECT_EQ(firstDifference(*rig, sheet), std::nullopt);
    }
}

TEST(SessionAtOnce, StreamsSectorsAtTheLengthThatTheBuilderGaveThem)
{
    RecorderRig rig(quickBlank(), {{"WriteDataModeType", 4U}, {"WriteType", 1U}}, vendorCommandModel());
    const CueSheet sheet({{{Mode2Raw, 3}, {AudioPQ, 3}}});
    ASSERT_EQ(burn(*rig, sheet, WriteMode::DiscAtOnce), std::nullopt);
    EXPECT_EQ(firstDifference(*rig, sheet), std::nullopt);
    EXPECT_EQ(rig.cdbs(op::kWriteStream).back(), "E1 00 00 00 00 00 00 00 1C B0 00 00");
}

TEST(SessionAtOnce, FillsTheWholeLeadInWithCdText)
{
    RecorderRig rig;
    rig.medium().leadInStart = -150 - 7350;
    const CueSheet sheet({.tracks = {{Audio}}, .cdTextPacks = cdTextPacks(10)});
    EXPECT_EQ(rig.prepare(sheet, WriteMode::DiscAtOnce).step(WriteStep::Begin), Result::Done);
    const auto writes = rig.cdbs(op::kWrite10);
    ASSERT_EQ(writes.size(), 87U);
    EXPECT_EQ(writes.front(), "2A 00 FF FF E2 B4 00 00 55 00");
    EXPECT_EQ(writes.back(), "2A 00 FF FF FF 42 00 00 28 00");
}

TEST(SessionAtOnce, WritesCdTextOnlyInAModeThatHasIt)
{
    for (const auto& [mode, hasText] : {std::pair{WriteMode::SessionAtOnce, false}, {WriteMode::DiscAtOnce, true}}) {
        RecorderRig rig(quickBlank(), {{"SAOCDTextSupport", 0U}});
        ASSERT_EQ(burn(*rig, CueSheet({.tracks = {{Audio}}, .cdTextPacks = cdTextPacks(7)}), mode), std::nullopt);
        EXPECT_EQ(rig.medium().cdText, hasText ? cdTextPacks(7) : Bytes());
    }
}

TEST(SessionAtOnce, TellsARefusedPageFromARefusedCueSheet)
{
    const std::pair<std::uint8_t, Result> cases[] = {
        {op::kModeSense10, Result::StepNotServed}, {op::kModeSelect10, Result::StepNotServed},
        {op::kSendCueSheet, Result::DeviceError},  {op::kReadDiscInformation, Result::DeviceError},
        {op::kReadTrackInformation, Result::Done},
    };
    const CueSheet sheet({.tracks = {{Audio}}, .cdTextPacks = cdTextPacks(1)});
    for (const auto& [failing, expected] : cases) {
        RecorderRig rig;
        rig.port.fail(failing, sense::kInvalidFieldInCdb);
        EXPECT_EQ(rig.prepare(sheet, WriteMode::DiscAtOnce).step(WriteStep::Begin), expected) << +failing;
    }
}

TEST(SessionAtOnce, BelievesNoLeadInThatCannotBe)
{
    const CueSheet sheet({.tracks = {{Audio}}, .cdTextPacks = cdTextPacks(1)});
    for (const WriteMode mode : {WriteMode::DiscAtOnce, WriteMode::Raw}) {
        for (const std::uint8_t time : {0x00, 0xFF}) {
            RecorderRig rig;
            Bytes information(34, time);
            information[2] = 0;
            rig.port.reply({op::kReadDiscInformation}, information);
            EXPECT_EQ(rig.prepare(sheet, mode).step(WriteStep::Begin), Result::DeviceError);
            EXPECT_THAT(rig.cdbs(op::kWrite10), IsEmpty());
        }
    }
}

TEST(SessionAtOnce, UsesAudioMasterOnlyForAWholeAudioCdR)
{
    const std::tuple<Profile, TSectorMode, WriteMode, const char*> cases[] = {
        {Profile::CdR, Audio, WriteMode::DiscAtOnce, "18 00 00"},
        {Profile::CdR, Audio, WriteMode::SessionAtOnce, "52 C0 00"},
        {Profile::CdR, Mode1, WriteMode::DiscAtOnce, "52 00 00"},
        {Profile::CdRw, Audio, WriteMode::DiscAtOnce, "52 00 00"},
    };
    for (const auto& [profile, sectorMode, mode, expected] : cases) {
        RecorderRig rig(quickBlank(profile), {{"AudioMasterSupport", 1U}});
        TSetSettingRequest on{.Header = {.Code = RequestCode::SetAudioMaster}, .Enable = 7};
        ASSERT_EQ(rig->WriterRequest(&on.Header), Result::Done);
        rig.prepare(CueSheet({.tracks = {{Audio}, {sectorMode}}, .writeFlags = 1}), mode, true).step(WriteStep::Begin);
        EXPECT_EQ(toHex(rig.lastWriteParameters(), 2, 3), expected);
    }
}

TEST(GeneratedPostGaps, GoOnWithTheLastIndexOfTheirTrack)
{
    const std::pair<std::vector<std::int32_t>, std::uint8_t> extraIndexes[] = {
        {{}, 0x01}, {{1}, 0x02}, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0x11}};
    // By cue sheet a track with a sub-channel gets a P-W post-gap; raw writing makes every gap so.
    for (const auto& [mode, trackMode] : {std::pair{WriteMode::DiscAtOnce, AudioPQ}, {WriteMode::Raw, Audio}}) {
        for (const auto& [indexes, index] : extraIndexes) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(mode) << ", " << indexes.size() << " extra indexes");
            RecorderRig rig;
            const CueSheet sheet({{{trackMode, 20, 0, 2, indexes}}, 0});
            const WriteRoutines routines = rig.prepare(sheet, mode);
            rig.port.reply({op::kWrite10}, {});
            ASSERT_EQ(routines.step(WriteStep::PostGap), Result::Done);

            const Bytes gap = rig.port.log(op::kWrite10).at(0).data;
            ASSERT_EQ(gap.size(), 2 * 2448U);
            for (const std::size_t sector : {0U, 1U}) {
                const Bytes q = qChannelOf(ByteView(gap).subspan(sector * 2448 + 2352, 96));
                EXPECT_TRUE(hasValidQCrc(q));
                EXPECT_EQ(toHex(q, 0, 3), toHex(Bytes{0x01, 0x01, index}));
            }
        }
    }
}

TEST(SessionAtOnce, PutsASubheaderAheadOfEachForm1Sector)
{
    RecorderRig rig;
    ASSERT_EQ(burn(*rig, CueSheet({{{Mode2Form1}}}), WriteMode::DiscAtOnce), std::nullopt);
    EXPECT_EQ(toHex(rig.medium().frames.at(19).bytes, 16, 8), "00 00 09 00 00 00 09 00");
}

class VendorTable : public testing::Test
{
protected:
    RecorderRig rig{quickBlank(), {{"WriteDataModeType", 2U}}, vendorCommandModel()};
};

TEST_F(VendorTable, ListsEveryIndexAndBuildsSoundSectors)
{
    ASSERT_EQ(burn(*rig, CueSheet({{{Mode2Form1, 20}, {Audio, 30, 150, 0, {5, 9}}}}), WriteMode::DiscAtOnce),
              std::nullopt);
    EXPECT_THAT(rig.cdbs(op::kSendTrackTable), ElementsAre("ED 00 00 00 00 00 03 00 30 00"));
    EXPECT_EQ(rig.port.log(op::kSendTrackTable).at(0).data,
              fromHex("0014 04 000000000000000000 00000000 00000014"
                      "001C 00 000000000000000000 000000AA 000000AF 000000B3 000000C8"));
    for (int lba = -150; lba < 20; ++lba)
        ASSERT_EQ(sectorFault(rig.medium().frames.at(lba).bytes, lba), "") << lba;
    EXPECT_EQ(toHex(rig.medium().frames.at(0).bytes, 16, 8), "00 00 08 00 00 00 08 00");
}

TEST_F(VendorTable, NeedsBothVendorCommandsAndForATestWriteThePageAsWell)
{
    const std::tuple<std::uint8_t, bool, Result> cases[] = {
        {op::kReadLeadLengths, false, Result::DeviceError}, {op::kSendTrackTable, false, Result::DeviceError},
        {op::kModeSense10, true, Result::DeviceError},      {op::kModeSelect10, true, Result::DeviceError},
        {op::kModeSelect10, false, Result::Done},
    };
    for (const auto& [failing, isTest, expected] : cases) {
        rig.port.clearFaults();
        rig.port.fail(failing, sense::kInvalidFieldInCdb);
        EXPECT_EQ(rig.prepare(CueSheet({{{Audio}}}), WriteMode::DiscAtOnce, isTest).step(WriteStep::Begin), expected);
        EXPECT_EQ(rig.cdbs(op::kWrite10).empty(), expected != Result::Done) << +failing;
    }
}

} // namespace
