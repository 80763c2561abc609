#include "drive/writers/RawTrackTable.h"
#include "tests/drive/writers/VendorWriter/VendorRig.h"

namespace drive {
namespace {

using namespace support;
using enum TSectorMode;

/// An XA disc with gaps too short for any real one:
///
///     LBA     -2 -1 | 0  1    | 2        | 3  4  5                  | 6
///     track   1: pre-gap, Mode 2, post-gap | 2: audio, indexes 1, 2, 3 | lead-out
DiscPlan smallDisc(TSectorMode firstMode)
{
    return {.tracks = {{.mode = firstMode, .length = 2, .preGap = 2, .postGap = 1},
                       {.mode = Audio, .length = 3, .preGap = 0, .indexes = {1, 2}}},
            .start = -2};
}

void expectBurn(Maker maker, WriteMode mode, const DiscPlan& plan, const std::string& dialogue)
{
    VendorRig rig(maker);
    rig.expect("2 x 00 00 00 00 00 00\n" + dialogue);
    EXPECT_EQ(burn(*rig, CueSheet(plan), mode), std::nullopt);
}

TEST(VendorDiscAtOnce, Yamaha)
{
    const std::uint32_t slept = timeTakenBy([] {
        expectBurn(kYamaha, WriteMode::DiscAtOnce, smallDisc(Mode2Form1Subheader), R"(
            15 10 00 00 18 00 > 24: @3 08 @10 08 00 31 02 00 10 32 06 00 04
            EA 00 00 00 00 00 00 00 40 00 > 64:
              | 41 00 00 05 00 00 00 00
              | 41 01 00 05 03 00 01 73
              | 41 01 01 05 03 00 02 00
              | 01 02 00 00 00 00 02 03
              | 01 02 01 00 00 00 02 03
              | 01 02 02 00 00 00 02 04
              | 01 02 03 00 00 00 02 05                     // counted from index 1
              | 01 AA 01 00 00 00 02 06
            E6 00 00 00 00 00 02 00 00 00
            2A 00 00 00 00 00 00 00 02 00 > 4672 ! B8       // the drive asks for it again
            2A 00 00 00 00 00 00 00 02 00 > 4672: @2 20 @6 20 @2338 20 @2342 20
            2A 00 00 00 00 00 00 00 02 00 > 4672
            2A 00 00 00 00 00 00 00 01 00 > 2336: @2 20 @6 20
            2A 00 00 00 00 03 00 00 03 00 > 7056
            35 02 00 00 00 00 00 00 00 00
            3 x 00 00 00 00 00 00 ! 50
            00 00 00 00 00 00)");
    });
    EXPECT_EQ(slept, 750U);
}

TEST(VendorDiscAtOnce, YamahaGivesEachSectorModeItsFormsAndAnUnlistedOneThoseBefore)
{
    DiscPlan plan{.start = 0};
    for (const TSectorMode mode : {AudioPW, Mode2Mixed, Mode2Formless, Mode1Raw, Mode2Raw, Mode2Form2, Mode2Form1})
        plan.tracks.push_back({.mode = mode});
    VendorRig rig(kYamaha);
    rig.prepare(CueSheet(plan), WriteMode::DiscAtOnce);
    ASSERT_EQ(rig.step(WriteStep::Begin), Result::Done);

    const Bytes sheet = rig.drive.log(0xEA).at(0).data;
    std::vector<std::string> forms;
    for (std::size_t entry = 1; entry < 15; entry += 2)
        forms.push_back(toHex(sheet, entry * 8 + 3, 2));
    EXPECT_THAT(forms, testing::ElementsAre("02 03", "05 03", "03 03", "02 06", "05 07", "05 07", "02 03"));
    EXPECT_EQ(toHex(rig.drive.log(0xE6).at(0).cdb), "E6 00 00 00 00 00 01 00 00 00");
}

TEST(VendorDiscAtOnce, YamahaGivesUpOnADriveThatNeverFinishes)
{
    VendorRig rig(kYamaha);
    rig.prepare(CueSheet(smallDisc(Mode1)), WriteMode::DiscAtOnce);
    rig.drive.fail(op::kTestUnitReady, {0x2, 0x50, 0x00});
    EXPECT_EQ(timeTakenBy([&] { EXPECT_EQ(rig.step(WriteStep::Finish), Result::DeviceError); }), 3'600'000U);
}

constexpr const char* kRawTrackTable = R"( 00 28 00 > 40:
    | 00 14 04 @12 00 00 00 00 00 00 00 02
    | 00 14 00 @32 00 00 00 03 00 00 00 06
)";

constexpr const char* kRawDiscData = R"(
    2 x 2A 00 00 00 00 00 00 00 02 00 > 4704
    2A 00 00 00 00 00 00 00 01 00 > 2352
    2A 00 00 00 00 00 00 00 03 00 > 7056
    2A 00 00 00 00 00 00 00 04 00 > 9408:       // a silent lead-out
    35 02 00 00 00 00 00 00 00 00
)";

TEST(VendorDiscAtOnce, Philips)
{
    const std::string writePage = R"(
        1A 00 23 00 14 00 < 20: 13 00 00 08 @12 23 06
        15 10 00 00 14 00 > 20: @3 08 @10 09 30 23 06 02 00
    )";
    const std::string setUp = writePage + "2 x 00 00 00 00 00 00" + writePage + R"(
        EE 00 00 00 00 00 00 00 04 00 < 4: 00 0E 00 04
        ED 00 00 00 00 00 )";
    const std::string data = std::string(kRawTrackTable) + R"(
        2A 00 00 00 00 00 00 00 0D 00 > 30576
        2A 00 00 00 00 00 00 00 01 00 > 2352)" +
                             kRawDiscData;
    expectBurn(kPhilips, WriteMode::DiscAtOnce, smallDisc(Mode2Form1Subheader), setUp + "03" + data);
    expectBurn(kPhilips, WriteMode::SessionAtOnce, smallDisc(Mode2Form1Subheader), setUp + "0B" + data);
}

TEST(VendorDiscAtOnce, Ricoh)
{
    expectBurn(kRicoh, WriteMode::DiscAtOnce, smallDisc(Mode2Form1),
               R"(
        1A 00 31 00 10 00 < 16: 0F 00 00 08
        15 10 00 00 10 00 > 16: @3 08 @10 09 30 31 02 00 20
        15 10 00 00 0C 00 > 12: @3 08 @10 09 30
        EE 00 00 00 00 00 00 00 04 00 < 4: 00 05 00 04
        ED 00 00 00 00 00 03)" +
                   std::string(kRawTrackTable) + R"(
        00 00 00 00 00 00 !
        2A 00 00 00 00 00 00 00 05 00 > 11760:      // a silent lead-in)" +
                   kRawDiscData);
}

TEST(VendorDiscAtOnce, PhilipsAndRicohNameTheKindOfDiscByItsTypeUnlessAllIsAudio)
{
    const std::tuple<TSectorMode, std::uint8_t, std::uint8_t> cases[] = {
        {Audio, kDiscTypeXA, 0},      {Mode1, kDiscTypeCdRom, 1}, {Mode2Form1, kDiscTypeCdI, 4},
        {Mode2Form1, kDiscTypeXA, 3}, {Mode1, kDiscTypeAudio, 0},
    };
    for (const auto& [mode, discType, kind] : cases) {
        CueSheet sheet({.tracks = {{.mode = Audio}, {.mode = mode}}});
        sheet.record.DiscType = discType;
        EXPECT_EQ(RawDiscKind(sheet.record), kind) << +discType;
    }
}

TEST(VendorDiscAtOnce, PhilipsLeadInAndGapsAreWholeSectorsScrambledAndSwapped)
{
    VendorRig rig(kPhilips);
    rig.drive.reply({0xEE}, fromHex("00 01 00 00"));
    ASSERT_EQ(burn(*rig, CueSheet(smallDisc(Mode1)), WriteMode::DiscAtOnce), std::nullopt);

    const auto writes = rig.drive.log(op::kWrite10);
    for (const auto& [write, lba] : {std::pair{0, -151}, {1, -2}, {3, 2}})
        EXPECT_EQ(sectorFault(scrambled(swapped(writes.at(write).data)), lba), "") << lba;
    EXPECT_EQ(toHex(scrambled(swapped(writes[0].data)), 12, 4), "99 59 74 01");
}

// The drive writes what it is given, so a Mode 1 gap comes with its parity.
TEST(VendorDiscAtOnce, RicohGapsAreWholeSectorsScrambledButNotSwapped)
{
    VendorRig rig(kRicoh);
    ASSERT_EQ(burn(*rig, CueSheet(smallDisc(Mode1)), WriteMode::DiscAtOnce), std::nullopt);

    const auto writes = rig.drive.log(op::kWrite10);
    for (const auto& [write, lba] : {std::pair{0, -2}, {2, 2}})
        EXPECT_EQ(sectorFault(scrambled(writes.at(write).data), lba), "") << lba;
    EXPECT_EQ(toHex(scrambled(writes[2].data), 0, 16), "00 FF FF FF FF FF FF FF FF FF FF 00 00 02 02 01");
}

// The makers number a track by its place or as the host does, and its post-gap goes on with its last index.
TEST(VendorDiscAtOnce, APostGapWithASubchannelIsNumberedInTheMakersWay)
{
    const std::pair<std::vector<std::int32_t>, const char*> extraIndexes[] = {
        {{}, "01"}, {{1}, "02"}, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "11"}};
    for (const auto& [indexes, index] : extraIndexes) {
        const CueSheet sheet(
            {.tracks = {{.mode = AudioPQ, .length = 11, .preGap = 152, .postGap = 1, .indexes = indexes}},
             .start = -150});
        TCueSheet record = sheet.record;
        record.Tracks[0].TrackNr = 12;

        // Track, index and relative time of the Q channel
        for (const auto& [maker, track] : {std::pair{kYamaha, "01"}, {kRicoh, "12"}, {kJvc, "12"}}) {
            VendorRig rig(maker);
            rig.prepare(sheet, WriteMode::DiscAtOnce);
            rig->SetCueSheet(&record);
            ASSERT_EQ(rig.step(WriteStep::PostGap), Result::Done);
            EXPECT_EQ(toHex(rig.drive.log().back().data, kSectorBytes + 1, 5),
                      std::string(track) + " " + index + " 00 00 13");
        }
    }
}

TEST(VendorDiscAtOnce, PhilipsBeginsWithoutItsPageUnlessThatWouldTurnATestIntoABurn)
{
    const CueSheet sheet(smallDisc(Mode1));
    VendorRig rig(kPhilips);
    rig.prepare(sheet, WriteMode::DiscAtOnce, true);
    rig.drive.fail(op::kModeSense6, sense::kInternalFailure);
    EXPECT_EQ(rig.step(WriteStep::Begin), Result::Done);

    EXPECT_EQ(rig->SetWriteMode(2, true, WriteMode::DiscAtOnce, 0), Result::DeviceError);
    rig.drive.clearLog();
    EXPECT_EQ(rig.step(WriteStep::Begin), Result::NotPossible);
    EXPECT_THAT(rig.drive.log(op::kSendTrackTable), testing::IsEmpty());
}

// Once the test bit of the page was refused, the drive would burn what it is given.
TEST(VendorDiscAtOnce, PhilipsHoldsAWriteWhosePageWasRefusedUntilAFirstStepIsTaken)
{
    const CueSheet sheet(smallDisc(Mode1));
    VendorRig rig(kPhilips);
    rig.prepare(sheet, WriteMode::DiscAtOnce, true);
    const WriteRoutines routines(*rig);
    const auto goOn = [&] {
        std::vector<Result> answers;
        for (const WriteStep step : {WriteStep::PreGap, WriteStep::BeginTrack})
            answers.push_back(routines.step(step));
        Bytes buffer(2 * 2448, 0xA5);
        SRB_ExecSCSICmd request{};
        answers.push_back(routines.build(0, Mode1, buffer.data(), 2 * 2048, 0, nullptr, 0));
        answers.push_back(routines.write(0, Mode1, buffer.data(), 2 * 2048, nullptr, &request, 1, 0, 0));
        for (const WriteStep step : {WriteStep::EndTrack, WriteStep::PostGap, WriteStep::Finish})
            answers.push_back(routines.step(step));
        return answers;
    };

    rig.drive.fail(op::kModeSelect6, sense::kInvalidFieldInParameters);
    EXPECT_EQ(routines.step(WriteStep::Begin), Result::DeviceError);
    rig.drive.clearLog();
    EXPECT_EQ(goOn(), std::vector(7, Result::NotPossible));
    EXPECT_EQ(rig->Fixate(0, false), Result::NotPossible);
    EXPECT_THAT(rig.drive.log(), testing::IsEmpty());
    EXPECT_EQ(routines.step(WriteStep::Flush), Result::StepNotServed);
    ASSERT_EQ(rig.drive.log().size(), 1U);
    EXPECT_EQ(toHex(rig.drive.log().at(0).cdb), "35 02 00 00 00 00 00 00 00 00");

    rig.drive.clearFaults();
    rig.drive.clearLog();
    EXPECT_EQ(routines.step(WriteStep::Begin), Result::Done);
    EXPECT_EQ(goOn().at(3), Result::Done);
    EXPECT_THAT(rig.drive.log(op::kWrite10), testing::Not(testing::IsEmpty()));
}

TEST(VendorDiscAtOnce, Jvc)
{
    const std::uint32_t slept = timeTakenBy([] {
        expectBurn(kJvc, WriteMode::DiscAtOnce, smallDisc(Mode2Form1Subheader), R"(
            15 10 00 00 14 00 > 20: @4 21 01 00 22 07 00 00 02 @16 31 02 FF
            EC 00 00 00 00 00 00 00 00 00 00 00
            2 x E4 00 00 00 00 80 00 00 00 00 00 00 !
            B3 00 FF FF FF FE 00 00 00 02 00 00
            C2 00 00 00 00 00 00 00 04 00 > 4: 01 41 01 00
            B3 00 00 00 00 00 00 00 00 01 00 00
            C2 00 00 00 00 00 00 00 04 00 > 4: 01 41 01 01
            B3 00 00 00 00 01 00 00 00 01 00 00
            C2 00 00 00 00 00 00 00 04 00 > 4: 00 41 01 01
            B3 00 00 00 00 02 00 00 00 01 00 00
            C2 00 00 00 00 00 00 00 04 00 > 4: 01 41 01 01     // a post-gap goes on with its track's index
            B3 00 00 00 00 03 00 00 00 01 00 00
            C2 00 00 00 00 00 00 00 04 00 > 4: 01 01 02 01
            B3 00 00 00 00 04 00 00 00 02 00 00
            C2 00 00 00 00 00 00 00 04 00 > 4: 00 01 02 01
            B3 00 00 00 00 06 00 00 00 A0 00 00
            C2 00 00 00 00 00 00 00 04 00 > 4: 01 01 00 01
            C2 00 00 00 00 00 00 00 1C 00 > 28 !
            C2 00 00 00 00 00 00 00 1C 00 > 28: 00 00 00    // nothing for the post-gap or the indexes
              | 41 A0 01 20 00   41 A1 02 00 00   41 A2 00 02 06
              | 41 01 00 02 00   01 02 00 02 03

            2 x 15 10 00 00 0C 00 > 12: 00 83 00 08 81 @10 08 08 !
            2A 00 FF FF FF FE 00 00 02 80 > 4112:
              |       00 00 20 00 00 00 20 00 54 44 49 00 02 01 01 01 01 80 FF FF FF
              | @2056 00 00 20 00 00 00 20 00 54 44 49 00 02 01 01 01 01 80 FF FF FF
            2A 00 00 00 00 00 00 00 02 80 > 4112
            2A 00 00 00 00 02 00 00 01 80 > 2056: @2 20 @6 20
            15 10 00 00 0C 00 > 12: 00 83 00 08 04 @10 09 30
            2A 00 00 00 00 03 00 00 03 80 > 7056)");
    });
    EXPECT_EQ(slept, 90000U / 255);
}

TEST(VendorDiscAtOnce, JvcDescribesAFullAudioSessionByItsOwnEntriesAlone)
{
    CueSheet sheet({.tracks = std::vector<PlannedTrack>(99, {.mode = Audio, .length = 300})});
    sheet.record.DiscType = kDiscTypeAudio;
    sheet.record.Tracks[98].NumOfIndexs = 98;
    sheet.record.Tracks[99].TrackNr = 77;
    VendorRig rig(kJvc);
    rig->SetCueSheet(&sheet.record);
    rig->SetWriteMode(4, false, WriteMode::SessionAtOnce, 0);
    EXPECT_EQ(toHex(rig.drive.log(op::kModeSelect6).at(0).data, 7, 5), "22 07 00 00 04");
    ASSERT_EQ(rig.step(WriteStep::Begin), Result::Done);

    const auto sent = rig.drive.log(0xC2);
    const Bytes& toc = sent.back().data;
    EXPECT_EQ(toHex(sent.at(sent.size() - 2).data), "01 01 00 01");
    ASSERT_EQ(toc.size(), 513U);
    EXPECT_EQ(toHex(toc, 3, 15), "01 A0 01 00 00 01 A1 99 00 00 01 A2 09 54 00");
    EXPECT_EQ(toHex(toc, 508, 5), "01 99 09 50 00");
    EXPECT_EQ(timeTakenBy([&] { rig.step(WriteStep::Finish); }), 22500U);
}

TEST(VendorDiscAtOnce, Corvane)
{
    const CueSheet sheet(smallDisc(Mode2Form1));
    VendorRig rig(kCorvane);
    rig.expect(R"(
        2 x 00 00 00 00 00 00
        1A 00 22 00 2C 00 < 44: 2B 00 00 08 @12 22 1E C0 20
        15 10 00 00 24 00 > 36: @4 22 1E 00 20
        15 10 00 00 10 00 > 16: @4 20 06 @12 31 02 00
        1A 00 20 00 14 00 < 20: 13 01 10 08 @10 08 00 20 06 00 02
        15 10 00 00 14 00 > 20: @3 08 @10 08 00 20 06 01 02
        E0 00 00 40 00 00 00 00 00 00 > 64:
          | 41 00 00 00 00 00 20 00
          | 41 01 00 20 00 00 01 73
          | 41 01 01 23 00 00 02 00
          | 41 01 01 20 00 00 02 02
          | 01 02 01 01 00 00 02 03
          | 01 02 02 01 00 00 02 04
          | 01 02 03 01 00 00 02 05                         // counted from index 1
          | 01 AA 01 00 00 00 02 06
        E1 00 12 40 00 00 00 00 00 00 > 4672
    )");
    EXPECT_EQ(rig->SetWriteMode(1, false, WriteMode::DiscAtOnce, 0), Result::Done);
    rig->SetCueSheet(&sheet.record);
    for (const WriteStep step : {WriteStep::Begin, WriteStep::PreGap, WriteStep::BeginTrack})
        EXPECT_EQ(rig.step(step), Result::Done);
    rig.write(Mode2Form1, 0, Bytes(2 * kUserBytes));
    for (const WriteStep step : {WriteStep::EndTrack, WriteStep::PostGap, WriteStep::Finish})
        EXPECT_EQ(rig.step(step), Result::Done);
}

TEST(VendorDiscAtOnce, CorvaneGoesOnWithTheLastIndexOfATrackInItsPostGap)
{
    const CueSheet sheet(
        {.tracks = {{.mode = Audio, .length = 3, .preGap = 0, .postGap = 2, .indexes = {1, 2}}}, .start = 0});
    VendorRig rig(kCorvane);
    rig.prepare(sheet, WriteMode::DiscAtOnce);
    ASSERT_EQ(rig.step(WriteStep::Begin), Result::Done);
    const Bytes sheetSent = rig.drive.log(0xE0).at(0).data;
    ASSERT_EQ(sheetSent.size(), 6 * 8U);
    EXPECT_EQ(toHex(sheetSent, 24, 16), "01 01 03 01 00 00 02 02 01 01 03 00 00 00 02 03"); // index 3, post-gap
}

TEST(VendorDiscAtOnce, CorvaneCompletesTheWriteAfterTheLastOneWithoutTheDrive)
{
    VendorRig rig(kCorvane);
    rig.prepare(CueSheet(smallDisc(Mode1)), WriteMode::DiscAtOnce);
    rig.expect(R"(2 x E1 00 09 30 00 00 00 00 00 00 > 2352 ! 80
                  E1 00 08 00 00 00 00 00 00 00 > 2048)");

    const SRB_ExecSCSICmd early = rig.write(Audio, 0, Bytes(kSectorBytes));
    EXPECT_FALSE(rig->ShouldRetry(&early));
    SRB_ExecSCSICmd last = rig.write(Audio, 1, Bytes(kSectorBytes), true);
    EXPECT_TRUE(rig->ShouldRetry(&last));
    last.SenseArea[12] = 0x0C;
    EXPECT_FALSE(rig->ShouldRetry(&last));

    EXPECT_EQ(rig.write(Audio, 1, Bytes(kSectorBytes), true).SRB_Status, SrbStatus::Complete);
    rig.write(Mode1, 0, Bytes(kUserBytes));
}

TEST(VendorDiscAtOnce, CorvaneSendsEveryTrackOfAHostThatMarksTheEndOfEach)
{
    for (const int trackCount : {2, 3}) {
        const CueSheet sheet({.tracks = std::vector<PlannedTrack>(trackCount, {.length = 4})});
        VendorRig rig(kCorvane);
        ASSERT_EQ(burn(*rig, sheet, WriteMode::DiscAtOnce), std::nullopt);

        Bytes given;
        for (const TCueSheetTrack& track : std::span(sheet.record.Tracks).first(trackCount)) {
            const int body = track.TrackStart + track.PreGapLength;
            for (int lba = body; lba < body + track.TrackLength; ++lba)
                append(given, hostSector(track, lba));
        }
        Bytes sent;
        for (const LoggedCommand& write : rig.drive.log(0xE1))
            append(sent, write.data);
        EXPECT_TRUE(sent == given) << trackCount << " tracks: " << sent.size() << " of " << given.size() << " bytes";
    }
}

TEST(VendorDiscAtOnce, CorvaneKeepsFromTheDriveOnlyTheRepeatOfALastBlockThatItRefused)
{
    VendorRig rig(kCorvane);
    rig.prepare(CueSheet(smallDisc(Mode1)), WriteMode::DiscAtOnce);
    rig.expect(R"(E1 00 10 00 00 00 00 00 00 00 > 4096           // the end of the first track
                  E1 00 1B 90 00 00 00 00 00 00 > 7056 ! 80)"); // and of the disc

    EXPECT_EQ(rig.write(Mode1, 0, Bytes(2 * kUserBytes), true).SRB_Status, SrbStatus::Complete);
    const SRB_ExecSCSICmd last = rig.write(Audio, 3, Bytes(3 * kSectorBytes), true);
    ASSERT_TRUE(rig->ShouldRetry(&last));
    EXPECT_EQ(rig.write(Audio, 3, Bytes(3 * kSectorBytes), true).SRB_Status, SrbStatus::Complete);
}

TEST(VendorDiscAtOnce, CorvaneLosesNothingOfTheNextDiscToTheEndOfTheLast)
{
    const CueSheet sheet({.tracks = {{.length = 4}}});
    VendorRig rig(kCorvane);
    for (int disc = 0; disc < 2; ++disc) {
        rig.drive.clearLog();
        EXPECT_EQ(burn(*rig, sheet, WriteMode::DiscAtOnce), std::nullopt);
        EXPECT_THAT(rig.drive.log(0xE1), testing::SizeIs(2));
    }
}

TEST(VendorDiscAtOnce, CorvaneFillsTheLeadInWithThePacksAndAnEmptyOneOverAndOver)
{
    // The patterns of 814, 803 and 801 packs leave 2, 1 and 3 to be made up in their last sector.
    const std::pair<int, std::vector<std::size_t>> cases[] = {
        {36, {204, 203, 204, 203, 86}},
        {10, {201, 200, 1, 200, 1, 200, 97}},
        {0, {201, 200, 200, 200, 99}},
    };
    for (const auto& [packCount, expectedRuns] : cases) {
        DiscPlan plan = smallDisc(Mode1);
        plan.cdTextPacks = cdTextPacks(packCount);
        const CueSheet sheet(plan);
        VendorRig rig(kCorvane, {{"DAOCDTextSupport", 1U}});
        rig.prepare(sheet, WriteMode::DiscAtOnce);
        Bytes discPage(44);
        writeField(discPage, 25, 3, 99 << 16 | 48 << 8); // 900 sectors of lead-in
        rig.drive.reply({op::kModeSense6, 0, 0x22}, discPage);
        ASSERT_EQ(rig.step(WriteStep::Begin), Result::Done);
        EXPECT_EQ(toHex(rig.drive.log(0xE0).at(0).data, 0, 8), "41 00 00 C0 00 00 00 00");

        std::vector<std::size_t> runs;
        Bytes text;
        for (const LoggedCommand& write : rig.drive.log(0xE1)) {
            EXPECT_EQ(readField(write.cdb, 1, 3), write.data.size());
            runs.push_back(write.data.size() / kSubchannelBytes);
            append(text, rToWChannelsOf(write.data));
        }
        EXPECT_EQ(runs, expectedRuns);

        Bytes expected;
        while (expected.size() < text.size()) {
            append(expected, *plan.cdTextPacks);
            append(expected, Bytes(18));
        }
        expected.resize(text.size());
        EXPECT_TRUE(text == expected) << packCount << " packs";

        rig.drive.fail(0xE1, sense::kWriteError, 1, 1);
        EXPECT_EQ(rig.step(WriteStep::Begin), Result::DeviceError);
    }
}

TEST(VendorDiscAtOnce, CorvaneLeavesCdTextOutUnlessTheDriveCanWriteIt)
{
    DiscPlan plan = smallDisc(Mode1);
    plan.cdTextPacks = cdTextPacks(3);
    const CueSheet sheet(plan);
    VendorRig rig(kCorvane);
    rig.prepare(sheet, WriteMode::DiscAtOnce);
    EXPECT_EQ(rig.step(WriteStep::Begin), Result::Done);
    EXPECT_EQ(toHex(rig.drive.log().back().data, 0, 16), "41 00 00 00 00 00 00 00 41 01 00 10 00 00 01 73");
}

TEST(VendorDiscAtOnce, RefusesACueSheetThatCannotBeSentBeforeAnyCommand)
{
    // With lead-in and lead-out, 57 tracks of a pre-gap and six indexes are the 401 entries that a drive has room for.
    const DiscPlan full{.tracks = std::vector<PlannedTrack>(57, {.indexes = {1, 2, 3, 4, 5}})};
    DiscPlan overfull = full;
    overfull.tracks[0].indexes.push_back(6);
    const DiscPlan mostTracks{.tracks = std::vector<PlannedTrack>(99)};

    const struct
    {
        Maker maker;
        DiscPlan plan;
        bool fits;
    } cases[] = {
        {kYamaha, full, true},       {kYamaha, overfull, false},   {kYamaha, {}, false},   {kCorvane, full, true},
        {kCorvane, overfull, false}, {kCorvane, {}, false},        {kJvc, overfull, true}, {kJvc, {}, false},
        {kJvc, mostTracks, true},    {kPhilips, mostTracks, true}, {kPhilips, {}, false},  {kRicoh, {}, false},
    };
    for (const auto& test : cases) {
        const CueSheet sheet(test.plan);
        VendorRig rig(test.maker);
        rig.prepare(sheet, WriteMode::DiscAtOnce);
        EXPECT_EQ(rig.step(WriteStep::Begin), test.fits ? Result::Done : Result::NotPossible);
        EXPECT_EQ(rig.drive.log().empty(), !test.fits);
    }
}

TEST(VendorDiscAtOnce, RefusesTracksNumberedPast99BeforeAnyCommand)
{
    const CueSheet sheet({.tracks = std::vector<PlannedTrack>(6), .firstTrackNumber = 95});
    for (const Maker maker : {kYamaha, kPhilips, kJvc, kCorvane, kRicoh}) {
        VendorRig rig(maker);
        rig->SetWriteMode(2, false, WriteMode::DiscAtOnce, 0);
        EXPECT_EQ(rig->SetCueSheet(&sheet.record), Result::NotPossible);
        rig.drive.clearLog();
        EXPECT_EQ(rig.step(WriteStep::Begin), Result::NotPossible);
        EXPECT_THAT(rig.drive.log(), testing::IsEmpty());
    }
}

TEST(VendorDiscAtOnce, AnswersTheStepsOutsideAGoodWriteAsTheMakerDoes)
{
    const struct
    {
        Maker maker;
        std::uint8_t description;
        Result refused;
        Result flush;
        Result cancel;
    } cases[] = {
        {kYamaha, 0xEA, Result::StepNotServed, Result::StepNotServed, Result::StepNotServed},
        {kPhilips, 0xED, Result::DeviceError, Result::StepNotServed, Result::StepNotServed},
        {kRicoh, 0xED, Result::DeviceError, Result::StepNotServed, Result::StepNotServed},
        {kCorvane, 0xE0, Result::StepNotServed, Result::Done, Result::StepNotServed},
        {kJvc, 0xC2, Result::DeviceError, Result::Done, Result::Done},
    };
    const CueSheet sheet(smallDisc(Mode1));
    for (const auto& test : cases) {
        VendorRig rig(test.maker);
        rig.prepare(sheet, WriteMode::DiscAtOnce);
        rig.drive.fail(test.description, sense::kInvalidFieldInParameters);
        EXPECT_EQ(rig.step(WriteStep::Begin), test.refused);

        rig.expect(test.flush == Result::Done ? "" : "35 02 00 00 00 00 00 00 00 00");
        EXPECT_EQ(rig.step(WriteStep::Flush), test.flush);
        EXPECT_EQ(rig.step(WriteStep::Cancel), test.cancel);
    }
}

} // namespace
} // namespace drive
