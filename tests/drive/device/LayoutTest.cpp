#include "drive/scsi/FixedText.h"
#include "tests/drive/device/ReaderRig.h"

#include <numeric>

namespace drive {
namespace {

using namespace support;
using testing::ElementsAre;

constexpr std::uint32_t kByRule = kLayoutGaps | kLayoutGapsByRule;

/// Session, kind, start, pre-gap, length and post-gap.
using Row = std::array<int, 6>;

TTrackEntry trackOf(TCDRomDevice& reader, int number, std::uint32_t flags = 0)
{
    return reader.GetTrackInfo(number, flags).value();
}

Row rowOf(const TTrackEntry& entry)
{
    return {entry.Session, static_cast<int>(entry.Kind), entry.Start, entry.PreGap, entry.Length, entry.PostGap};
}

TDiscLayout layoutOf(TCDRomDevice& reader, std::uint32_t flags = 0)
{
    TDiscLayout layout{};
    EXPECT_EQ(reader.ReadDiscLayout(layout, flags), Result::Done);
    return layout;
}

std::vector<Row> tableOf(TCDRomDevice& reader)
{
    std::vector<Row> rows;
    for (int number = 1; trackOf(reader, number).Number == number; ++number)
        rows.push_back(rowOf(trackOf(reader, number)));
    return rows;
}

std::vector<Row> tracksOf(TCDRomDevice& reader, std::uint32_t flags = 0)
{
    const std::size_t count = layoutOf(reader, flags).TrackCount;
    std::vector<Row> rows = tableOf(reader);
    EXPECT_EQ(rows.size(), count);
    return rows;
}

void damage(Medium& medium, int first, int end)
{
    for (int lba = first; lba < end; ++lba)
        medium.unreadable.insert(lba);
}

TEST(Layout, OfAnAudioDiscHasItsCodes)
{
    SimulatedReader reader(DriveModel{}, audioDisc());
    const TDiscLayout layout = layoutOf(*reader, kLayoutUpc);
    EXPECT_EQ(std::tuple(layout.SessionCount, layout.DiscStatus, layout.DiscType, layout.Capacity, layout.UpcValid),
              std::tuple(1, 2, 8, 1725, 1));
    EXPECT_EQ(TextOf(layout.Upc), "0123456789012");
    EXPECT_THAT(tableOf(*reader),
                ElementsAre(Row{1, 1, 0, -1, 750, -1}, Row{1, 1, 750, -1, 450, -1}, Row{1, 1, 1200, -1, 525, -1}));

    EXPECT_EQ(trackOf(*reader, 1).Control, 0x10);
    EXPECT_EQ(TextOf(trackOf(*reader, 1, kLayoutIsrc).Isrc), "ZZAB10700001");
    EXPECT_FALSE(trackOf(*reader, 2, kLayoutIsrc).IsrcValid);
}

TEST(Layout, IsAskedForInTheOrderThatDrivesKnow)
{
    SimulatedReader reader(DriveModel{}, mixedDisc());
    layoutOf(*reader); // the first reading also probes the drive
    reader.sent();

    layoutOf(*reader, kLayoutUpc);
    const std::string ready = "000000000000";
    const std::string toc = "43000000000000032400 < 804";
    EXPECT_THAT(reader.sent(), ElementsAre(ready, ready, ready, ready, "46000000000000000800 < 8", toc,
                                           "25000000000000000000 < 8", "4300000000000019CC80 < 6604", toc,
                                           "44000000000000000800 < 8", "42004002000000003000 < 48"));
}

TEST(Layout, AsksForTheIsrcOfEachTrackByTheNumberThatTheDiscGivesIt)
{
    // One disc begins with track 2, and the other lists a track without sectors, which the layout leaves out.
    for (const auto& [disc, isrcs] : {
             std::pair{pressedCd({{.isrc = "ZZAB10700002"}, {.isrc = "ZZAB10700003"}, {.isrc = "ZZAB10700004"}}, 2),
                       std::vector<std::string>{"ZZAB10700002", "ZZAB10700003", "ZZAB10700004"}},
             {pressedCd({{.isrc = "ZZAB10700001"},
                         {.length = 0, .isrc = "ZZAB10700002"},
                         {.pause = 0, .isrc = "ZZAB10700003"}}),
              {"ZZAB10700001", "ZZAB10700003"}},
         }) {
        SimulatedReader reader(DriveModel{}, disc);
        ASSERT_EQ(layoutOf(*reader).TrackCount, isrcs.size());
        for (int number = 1; number <= std::ssize(isrcs); ++number) {
            const TTrackEntry track = trackOf(*reader, number, kLayoutIsrc);
            EXPECT_EQ(track.Number, number);
            EXPECT_TRUE(track.IsrcValid) << number;
            EXPECT_EQ(TextOf(track.Isrc), isrcs[number - 1]);
        }
    }
}

TEST(Layout, TakesTheSessionBoundariesOffTheTracksBeforeThem)
{
    SimulatedReader reader(DriveModel{}, pressedCd({{.type = SectorType::Form1, .length = 600},
                                                    {.type = SectorType::Mode1, .length = 450, .session = 2},
                                                    {.type = SectorType::Form2, .length = 300, .session = 3}}));
    EXPECT_THAT(tracksOf(*reader),
                ElementsAre(Row{1, 6, 0, -1, 750, -1}, Row{2, 2, 12000, -1, 600, -1}, Row{3, 6, 19350, -1, 300, -1}));
    EXPECT_EQ(layoutOf(*reader).DiscType, 0x20);
}

TEST(Layout, CountsTheSessionsOfTheDiscAndLeavesEachTrackInItsOwn)
{
    // The gaps and lengths are those that hosts have always had. Once the layout is in order, the rules take all its
    // tracks to be in one session, as they did while it counted one, but the tracks keep their own.
    struct Case
    {
        const char* what;
        Medium disc;
        int sessions;
        std::vector<Row> rows;
        std::vector<Row> byRule;
        std::vector<Row> byReading;
        std::vector<Row> byRuleInOrder;
        std::vector<Row> byReadingInOrder;
        std::vector<Row> adjustedInOrder; ///< by rule, then with the pauses for writing
    };
    for (const Case& disc : std::initializer_list<Case>{
             {"audio, then data",
              twoSessionDisc(),
              2,
              {Row{1, 1, 0, -1, 750, -1}, Row{1, 1, 750, -1, 600, -1}, Row{2, 6, 12600, -1, 600, -1}},
              {Row{1, 1, -150, 150, 750, 0}, Row{1, 1, 750, 0, 300, 150}, Row{2, 6, 12450, 150, 450, 150}},
              {Row{1, 1, -150, 150, 750, 0}, Row{1, 1, 750, 0, 300, 150}, Row{2, 6, 12450, 150, 600, 0}},
              {Row{1, 1, -150, 150, 750, 0}, Row{1, 1, 750, 0, 375, 0}, Row{2, 6, 12375, 225, 450, 150}},
              {Row{1, 1, -150, 150, 750, 0}, Row{1, 1, 750, 0, 375, 0}, Row{2, 6, 12375, 225, 600, 0}},
              {Row{1, 1, -150, 150, 748, 2}, Row{1, 1, 750, 150, 223, 2}, Row{2, 6, 12375, 225, 450, 150}}},
             {"data in three sessions",
              pressedCd({{.type = SectorType::Form1, .length = 600},
                         {.type = SectorType::Mode1, .length = 450, .session = 2},
                         {.type = SectorType::Form2, .length = 300, .session = 3}}),
              3,
              {Row{1, 6, 0, -1, 750, -1}, Row{2, 2, 12000, -1, 600, -1}, Row{3, 6, 19350, -1, 300, -1}},
              {Row{1, 6, -150, 150, 450, 150}, Row{2, 2, 11850, 150, 300, 150}, Row{3, 6, 19200, 150, 150, 150}},
              {Row{1, 6, -150, 150, 450, 150}, Row{2, 2, 11850, 150, 300, 150}, Row{3, 6, 19200, 150, 300, 0}},
              {Row{1, 6, -150, 150, 375, 225}, Row{2, 2, 11850, 150, 450, 0}, Row{3, 6, 19200, 150, 150, 150}},
              {Row{1, 6, -150, 150, 600, 0}, Row{2, 2, 11850, 150, 450, 0}, Row{3, 6, 19200, 150, 300, 0}},
              {Row{1, 6, -150, 150, 375, 225}, Row{2, 2, 11850, 150, 450, 0}, Row{3, 6, 19200, 150, 150, 150}}},
             {"audio in two sessions",
              pressedCd({{}, {}, {.session = 2}}),
              2,
              {Row{1, 1, 0, -1, 450, -1}, Row{1, 1, 450, -1, 450, -1}, Row{2, 1, 12150, -1, 300, -1}},
              {Row{1, 1, -150, 150, 450, 0}, Row{1, 1, 450, 0, 300, 150}, Row{2, 1, 12150, 0, 150, 150}},
              {Row{1, 1, -150, 150, 450, 0}, Row{1, 1, 450, 0, 300, 150}, Row{2, 1, 12150, 0, 300, 0}},
              {Row{1, 1, -150, 150, 450, 0}, Row{1, 1, 450, 0, 450, 0}, Row{2, 1, 12150, 0, 150, 150}},
              {Row{1, 1, -150, 150, 450, 0}, Row{1, 1, 450, 0, 450, 0}, Row{2, 1, 12150, 0, 300, 0}},
              {Row{1, 1, -150, 150, 448, 2}, Row{1, 1, 450, 150, 298, 2}, Row{2, 1, 12150, 150, -2, 152}}},
         }) {
        SimulatedReader reader(DriveModel{}, disc.disc);
        TDiscLayout layout = layoutOf(*reader);
        EXPECT_EQ(layout.SessionCount, disc.sessions) << disc.what;
        EXPECT_EQ(tableOf(*reader), disc.rows) << disc.what;
        reader->NormalizeDiscLayout(layout);
        EXPECT_EQ(layout.SessionCount, disc.sessions) << disc.what;
        EXPECT_EQ(tableOf(*reader), disc.rows) << disc.what;

        for (const auto& [flags, withLayout, inOrder] : {std::tuple{kByRule, &disc.byRule, &disc.byRuleInOrder},
                                                         {kLayoutGaps, &disc.byReading, &disc.byReadingInOrder}}) {
            layout = layoutOf(*reader, flags);
            EXPECT_EQ(layout.SessionCount, disc.sessions) << disc.what;
            EXPECT_EQ(tableOf(*reader), *withLayout) << disc.what << ", flags " << flags;
            reader->NormalizeDiscLayout(layout);
            std::vector<Row> inPlace = *withLayout;
            inPlace[0][2] = 0; // a start before the disc's first sector becomes 0
            EXPECT_EQ(tableOf(*reader), inPlace) << disc.what << ", flags " << flags;

            // Asked for track by track once the layout is in order.
            layout = layoutOf(*reader);
            reader->NormalizeDiscLayout(layout);
            for (int number = 1; number <= layout.TrackCount; ++number)
                trackOf(*reader, number, flags);
            EXPECT_EQ(tableOf(*reader), *inOrder) << disc.what << ", flags " << flags;
        }
        layout = layoutOf(*reader);
        reader->NormalizeDiscLayout(layout);
        for (int number = 1; number <= layout.TrackCount; ++number)
            trackOf(*reader, number, kByRule);
        reader->AdjustTrackLengths(layout, kAdjustPauses);
        EXPECT_EQ(tableOf(*reader), disc.adjustedInOrder) << disc.what;
    }
}

TEST(Layout, FindsTheSessionsInBcdAndInBinaryAlsoWhenTheFirstTrackIsNotNumberOne)
{
    for (const bool bcd : {false, true}) {
        SimulatedReader reader(DriveModel{.hasBcdFullToc = bcd}, pressedCd({{}, {}, {.session = 2}}, 15));
        EXPECT_THAT(tracksOf(*reader),
                    ElementsAre(Row{1, 1, 0, -1, 450, -1}, Row{1, 1, 450, -1, 450, -1}, Row{2, 1, 12150, -1, 300, -1}))
            << bcd;
    }
}

TEST(Layout, DropsAnEmptyTrackAndDoesWithoutTheOptionalCommands)
{
    ScriptedReader reader;
    reader.target.otherwise(
        [](const Command& command) { require(command.opcode() == op::kTestUnitReady, sense::kInvalidOpcode); });
    reader.target.reply(fromHex("43000000000000032400"), fromHex("00220103 0014010000000000 0010020000000100"
                                                                 "0010030000000100 0010AA0000000300"));
    EXPECT_THAT(tracksOf(*reader), ElementsAre(Row{1, 2, 0, -1, 256, -1}, Row{1, 1, 256, -1, 512, -1}));
    EXPECT_EQ(layoutOf(*reader).Capacity, 768);
}

TEST(Layout, OfASingleTrackIsAsLongAsTheCapacity)
{
    ScriptedReader reader;
    reader.target.reply(fromHex("43000000000000032400"), fromHex("00120101 0014010000000000 0014AA0000000300"));
    reader.target.reply({op::kReadCapacity}, fromHex("000001FF 00000800"));
    EXPECT_THAT(tracksOf(*reader), ElementsAre(Row{1, 2, 0, -1, 512, -1}));
}

TEST(Layout, StaysInsideTheTableWhateverTheTocSays)
{
    ScriptedReader reader;
    Bytes toc(7000);
    std::iota(toc.begin(), toc.end(), 0);
    for (const auto& [header, count] : {std::pair{"FFFF00FF", 99}, {"FFFF0901", 0}, {"FFFFC8FF", 0}, {"00000000", 0}}) {
        std::ranges::copy(fromHex(header), toc.begin());
        reader.target.reply({op::kReadToc}, toc);
        EXPECT_EQ(layoutOf(*reader, kByRule).TrackCount, count) << header;
    }
}

TEST(Layout, ReportsADriveThatIsNotReadyOrHasNoToc)
{
    SimulatedReader reader(DriveModel{}, audioDisc());
    TDiscLayout layout{.TrackCount = 77};
    reader.target.fail(op::kTestUnitReady, sense::kBecomingReady, 6);
    EXPECT_EQ(reader->ReadDiscLayout(layout, 0), Result::NotReady);
    EXPECT_EQ(layout.TrackCount, 77);

    reader.target.fail(op::kTestUnitReady, sense::kBecomingReady, 5);
    reader.target.fail(op::kReadToc, sense::kUnrecoveredReadError);
    EXPECT_EQ(reader->ReadDiscLayout(layout, 0), Result::DeviceError);
    EXPECT_EQ(std::tuple(layout.TrackCount, layout.Capacity), std::tuple(0, 1725));
}

TEST(Gaps, ByRuleFollowTheKindsOfTheNeighbours)
{
    SimulatedReader reader(
        DriveModel{}, pressedCd({{.type = SectorType::Mode1, .length = 600}, {}, {}, {.type = SectorType::Mode1}}));
    const auto expected = ElementsAre(Row{1, 2, -150, 150, 375, 225}, Row{1, 1, 600, 150, 450, 0},
                                      Row{1, 1, 1200, 0, 225, 0}, Row{1, 2, 1425, 225, 150, 150});
    EXPECT_THAT(tracksOf(*reader, kByRule), expected);

    // Asked for track by track, and twice, each is still determined once.
    layoutOf(*reader);
    for (const int number : {3, 1, 2, 4, 3})
        trackOf(*reader, number, kByRule);
    EXPECT_THAT(tableOf(*reader), expected);
}

TEST(Gaps, ByReadingAreWhatCannotBeRead)
{
    SimulatedReader reader(DriveModel{}, mixedDisc());
    damage(reader.target.medium(), 593, 600); // and the pause behind it is audio, which cannot be read as data;
    damage(reader.target.medium(), 1348, 1350);
    damage(reader.target.medium(), 1625, 1725);
    EXPECT_THAT(tracksOf(*reader, kLayoutGaps),
                ElementsAre(Row{1, 2, -150, 150, 443, 157}, Row{1, 1, 600, 150, 598, 0}, Row{1, 1, 1348, 2, 275, 100}));
}

TEST(Gaps, BeforeAnotherKindOfTrackStayCoarseWithoutADriveAndFollowTheRuleWithoutAMode)
{
    SimulatedReader reader(DriveModel{}, pressedCd({{.type = SectorType::Form1, .length = 600}, {}, {}}));
    layoutOf(*reader);
    reader->CalcPreGap(0);

    // With the audio pause behind them, 250 sectors cannot be read. The drive is gone before the fine search.
    damage(reader.target.medium(), 500, 600);
    reader.target.fail(op::kTestUnitReady, sense::kMediumNotPresent);
    reader->DetectPostGap(2, 0);
    EXPECT_EQ(rowOf(trackOf(*reader, 1)), (Row{1, 6, -150, 150, 450, 300}));

    reader->Settings().Of(SectorClass::Mode2).routine = ReadRoutine::ReadSectors10;
    reader.target.fail(op::kModeSelect6, sense::kInvalidFieldInParameters);
    reader.sent();
    reader->DetectPostGap(2, 0);
    EXPECT_EQ(rowOf(trackOf(*reader, 1)), (Row{1, 6, -150, 150, 225, 225}));
    EXPECT_EQ(reader.target.opcodes(), fromHex("15 15"));
}

TEST(Gaps, AreGivenUpWhenTheDriveStopsAnswering)
{
    SimulatedReader reader(DriveModel{}, pressedCd({{.length = 3000}, {}}));
    layoutOf(*reader);
    reader->CalcPreGap(0);
    reader.target.remove();

    reader->DetectPreGap(1);
    EXPECT_EQ(std::tuple(trackOf(*reader, 2).PreGap, trackOf(*reader, 2).Status), std::tuple(152, 16));
    reader->DetectPostGap(0, 0);
    EXPECT_EQ(std::tuple(trackOf(*reader, 1).PostGap, trackOf(*reader, 1).Status), std::tuple(750, 16));
}

TEST(Gaps, TakeTheWholeTrackWhenAThousandSectorsCannotBeRead)
{
    SimulatedReader reader(DriveModel{}, pressedCd({{.length = 3000}}));
    damage(reader.target.medium(), 0, 3000);
    layoutOf(*reader);
    reader->CalcPreGap(0);
    reader.sent();

    reader->DetectPostGap(0, 0);
    EXPECT_EQ(rowOf(trackOf(*reader, 1)), (Row{1, 1, -150, 150, 0, 3000}));
    EXPECT_EQ(reader.target.log(op::kReadCd).size(), 14U + 1);
}

TEST(Gaps, FallBackToTheRulesWhereNothingCanBeReadOrOnADvd)
{
    {
        SimulatedReader reader(DriveModel{}, audioDisc());
        layoutOf(*reader);
        reader->Settings().Of(SectorClass::Audio).routine = ReadRoutine::ReadSectorsDefault;
        EXPECT_EQ(rowOf(trackOf(*reader, 3, kLayoutGaps)), (Row{1, 1, 1200, 150, 525, 0}));
    }
    SimulatedReader reader(DriveModel{}, pressedDvd(4096));
    EXPECT_THAT(tracksOf(*reader, kLayoutGaps), ElementsAre(Row{1, 2, -150, 150, 3946, 150}));
    EXPECT_THAT(reader.target.opcodes(), testing::Not(testing::Contains(op::kRead10)));
}

TEST(TrackTable, IgnoresNumbersAndIndicesOutsideIt)
{
    SimulatedReader reader(DriveModel{}, audioDisc());
    const auto before = tracksOf(*reader);
    reader.sent();

    for (const int index : {-1, 100, 101, INT32_MAX, INT32_MIN}) {
        reader->DetectPreGap(index);
        reader->DetectPostGap(index, index);
    }
    for (const int number : {0, 101, 255})
        EXPECT_FALSE(reader->GetTrackInfo(number, kLayoutGaps | kLayoutIsrc)) << number;
    EXPECT_EQ(reader.sent(), Commands{});
    EXPECT_EQ(tableOf(*reader), before);
    EXPECT_EQ(trackOf(*reader, 100).Length, 0);
}

TEST(TrackTable, IsAdjustedForWritingAndNormalised)
{
    SimulatedReader reader(DriveModel{}, twoSessionDisc());
    TDiscLayout layout = layoutOf(*reader, kByRule);
    layout.TrackCount = 255;
    reader->AdjustTrackLengths(layout, kAdjustPauses);
    EXPECT_THAT(tableOf(*reader), ElementsAre(Row{1, 1, -150, 150, 748, 2}, Row{1, 1, 750, 150, 148, 152},
                                              Row{2, 6, 12450, 150, 450, 150}));

    reader->AdjustTrackLengths(layout, kAdjustPauses);
    layout.SessionCount = 0;
    layout.FreeBlocks = -1;
    reader->NormalizeDiscLayout(layout);
    EXPECT_EQ(std::tuple(layout.TrackCount, layout.SessionCount, layout.FreeBlocks), std::tuple(99, 1, 0));
    EXPECT_THAT(tableOf(*reader),
                ElementsAre(Row{1, 1, 0, 150, 746, 4}, Row{1, 1, 750, 300, 0, 154}, Row{1, 6, 12450, 150, 450, 150}));
}

} // namespace
} // namespace drive
