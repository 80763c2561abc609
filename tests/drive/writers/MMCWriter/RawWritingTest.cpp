#include "tests/support/drive/library/RecorderRig.h"

#include <gmock/gmock.h>

namespace {

using namespace drive;
using namespace support;
using enum TSectorMode;
using testing::ElementsAre;
using testing::IsEmpty;

const RegistryValues kOnlyPQ = {{"RAWSectorModeSupport", 0x1440000U}};

/// The ten data bytes of a recorded sector's Q.
std::string qAt(const Medium& medium, int lba)
{
    return toHex(qChannelOf(medium.frames.at(lba).subchannel), 0, 10);
}

bool hasP(const Medium& medium, int lba)
{
    return pChannelOf(medium.frames.at(lba).subchannel) == Bytes(12, 0xFF);
}

/// The Q of the first of every three sectors.
std::vector<std::string> leadInEntries(const Medium& medium, int firstLba, int count)
{
    std::vector<std::string> entries(count);
    for (int entry = 0; entry < count; ++entry)
        entries[entry] = qAt(medium, firstLba + 3 * entry);
    return entries;
}

TEST(RawDisc, IsSoundInEverySectorFromLeadInToLeadOut)
{
    const std::pair<DiscPlan, RegistryValues> cases[] = {
        {{{{Mode1, 20, 150, 150}, {Mode1Raw, 9, 0}, {Mode1PQ}}}, {}},
        {{{{Mode2Form1, 20, 150, 150}, {Mode2Form1Subheader}, {Mode2Mixed}, {Mode2Raw}, {Mode2PQ}}}, kOnlyPQ},
    };
    for (const auto& [plan, values] : cases) {
        RecorderRig rig(quickBlank(), values);
        const CueSheet sheet(plan);
        ASSERT_EQ(burn(*rig, sheet, WriteMode::Raw), std::nullopt);
        EXPECT_EQ(rig.lastWriteParameters().at(4), values.empty() ? 3 : 1);
        EXPECT_EQ(firstDifference(*rig, sheet), std::nullopt);

        const Medium& disc = rig.medium();
        EXPECT_EQ(disc.frames.rbegin()->first, disc.sessions.at(0).leadOut + 6744);
        for (const auto& [lba, frame] : disc.frames) {
            const Bytes q = qChannelOf(frame.subchannel);
            ASSERT_TRUE(hasValidQCrc(q)) << lba;
            ASSERT_EQ(toHex(q, lba < -150 ? 3 : 7, 3), toHex(bcdTimeOf(lba)));
            ASSERT_EQ(sectorFault(frame.bytes, lba), "") << lba;
        }
    }
}

TEST(RawLeadIn, GoesRoundTheTableOfContentsWithCdTextInEachSectorsSubchannel)
{
    RecorderRig rig(blankMedium(Profile::CdR));
    // A first pre-gap of any length leaves the addresses as the cue sheet has them.
    const CueSheet sheet({.tracks = {{Audio, 75, 225}, {Audio, 30, 0}}, .cdTextPacks = cdTextPacks(11)});
    ASSERT_EQ(burn(*rig, sheet, WriteMode::Raw), std::nullopt);

    const Medium& disc = rig.medium();
    EXPECT_THAT(leadInEntries(disc, -11634, 6),
                ElementsAre("01 00 A0 97 26 66 00 01 00 00", "01 00 A1 97 26 69 00 02 00 00",
                            "01 00 A2 97 26 72 00 00 04 30", "01 00 01 97 27 00 00 00 03 00",
                            "01 00 02 97 27 03 00 00 04 00", "01 00 A0 97 27 06 00 01 00 00"));
    EXPECT_EQ(qAt(disc, -11632), "01 00 A0 97 26 68 00 01 00 00");
    EXPECT_EQ(disc.cdText, cdTextPacks(11));
    for (int lba = -11634; lba < -150; ++lba)
        ASSERT_EQ(disc.frames.at(lba).bytes, Bytes(kSectorBytes)) << lba;
}

TEST(RawLeadIn, PointsToTheNextSessionBetweenItsEntries)
{
    RecorderRig rig(quickBlank(Profile::CdRw));
    rig->SetWriteMode(1, false, WriteMode::SessionAtOnce, 0); // raw writing goes by this choice
    rig.medium().capacity = 359849;
    rig.port.reply({op::kReadToc, 0, 4}, fromHex("001A0000 D1 00 43 00 611A42 00 4F3B4A 00 01 82 13"));
    ASSERT_EQ(burn(*rig, CueSheet({{{Mode2Form1, 75}}}), WriteMode::Raw), std::nullopt);
    EXPECT_THAT(leadInEntries(rig.medium(), -450, 8),
                ElementsAre("41 00 A0 99 56 00 00 01 20 00", "05 00 B0 02 33 00 03 79 59 74",
                            "41 00 A1 99 56 06 00 01 00 00", "05 00 C0 A2 00 86 00 97 26 66",
                            "41 00 A2 99 56 12 00 00 03 00", "05 00 C1 02 04 26 00 00 00 00",
                            "41 00 01 99 56 18 00 00 02 00", "05 00 B0 02 33 00 03 79 59 74"));

    // A later session names the end of this very disc, not that of the last blank one.
    rig.medium().capacity = 336075;
    ASSERT_EQ(burn(*rig, CueSheet({{{Audio, 75}}, 11325, 2}), WriteMode::Raw), std::nullopt);
    EXPECT_THAT(leadInEntries(rig.medium(), 6825, 4),
                ElementsAre("01 00 A0 01 33 00 00 02 00 00", "05 00 B0 04 06 00 01 74 43 00",
                            "01 00 A1 01 33 06 00 02 00 00", "05 00 B0 04 06 00 01 74 43 00"));
    EXPECT_EQ(rig.medium().frames.rbegin()->first, 11550 + 2244);

    // The tracks of a later session carry their own numbers, not their places in the cue sheet.
    EXPECT_EQ(qAt(rig.medium(), 11474), "01 02 00 00 00 01 00 02 34 74");
    EXPECT_EQ(qAt(rig.medium(), 11475), "01 02 01 00 00 00 00 02 35 00");
}

TEST(RawSubchannel, CountsIndexesAndAnnouncesWhatComesNext)
{
    RecorderRig rig;
    ASSERT_EQ(burn(*rig, CueSheet({{{Audio, 200, 150, 0, {10, 80}}, {Audio, 200, 10, 150}}}), WriteMode::Raw),
              std::nullopt);
    const Medium& disc = rig.medium();

    const std::tuple<int, const char*, bool> expected[] = {
        {-150, "01 01 00 00 02 00 00 00 00 00", true}, {0, "01 01 01 00 00 00 00 00 02 00", true},
        {9, "01 01 01 00 00 09 00 00 02 09", false},   {10, "01 01 02 00 00 10 00 00 02 10", false},
        {50, "01 01 02 00 00 50 00 00 02 50", false},  {51, "01 01 02 00 00 51 00 00 02 51", true},
        {80, "01 01 03 00 01 05 00 00 03 05", true},   {409, "01 02 01 00 02 49 00 00 07 34", false},
        {410, "01 02 01 00 02 50 00 00 07 35", true},  {560, "01 AA 01 00 00 00 00 00 09 35", false},
    };
    for (const auto& [lba, q, p] : expected) {
        EXPECT_EQ(qAt(disc, lba), q) << lba;
        EXPECT_EQ(hasP(disc, lba), p) << lba;
    }
    for (const auto& [position, p] : {std::pair{150, false}, {151, true}, {171, true}, {172, false}, {193, true}})
        EXPECT_EQ(hasP(disc, 560 + position), p) << "lead-out sector " << position;
}

TEST(RawBuilder, CountsDownThroughAPreGapThatTheHostFills)
{
    RecorderRig rig(quickBlank(), kOnlyPQ);
    const WriteRoutines routines = rig.prepare(CueSheet({{{Audio}}}), WriteMode::Raw);
    routines.step(WriteStep::Begin);
    Bytes buffer(2368);
    ASSERT_EQ(routines.build(-76, Audio, buffer.data(), 2352, 0, nullptr, 0), Result::Done);
    EXPECT_EQ(toHex(buffer, 2352, 10), "01 01 00 00 01 01 00 00 00 74");
}

TEST(RawBuilder, StandsInForMissingSectorsAsTheHostAsks)
{
    RecorderRig rig(quickBlank(), kOnlyPQ);
    const CueSheet sheet({.tracks = {{Mode1PQ}}, .firstTrackNumber = 12});
    const WriteRoutines routines = rig.prepare(sheet, WriteMode::Raw);
    routines.step(WriteStep::Begin);
    const std::array<TSectorStatus, 3> statuses = {
        {{SectorStatus::Present}, {SectorStatus::Fill}, {SectorStatus::Regenerate}}};
    const auto build = [&](TSectorMode mode, std::uint32_t size) {
        Bytes buffer(3 * 2368, 0x11);
        EXPECT_EQ(routines.build(4, mode, buffer.data(), 3 * size, 0, statuses.data(), 0), Result::Done);
        const auto sector = [&](int i) { return scrambled(ByteView(buffer).subspan(i * 2368, 2368)); };
        return std::array{sector(0), sector(1), sector(2)};
    };

    const auto raw = build(Mode1PQ, 2368);
    EXPECT_EQ(scrambled(raw[0]), Bytes(2368, 0x11));
    EXPECT_EQ(toHex(raw[1], 10, 8), "FF 00 00 02 05 01 55 55");
    EXPECT_EQ(toHex(raw[1], 2350, 12), "55 55 41 12 01 00 00 05 00 00 02 05");
    EXPECT_EQ(ByteView(raw[2]).first(kSectorBytes)[100], 0);
    EXPECT_EQ(sectorFault(raw[2], 6), "");

    const auto cooked = build(Mode1, 2048);
    EXPECT_EQ(sectorFault(cooked[0], 4), "");
    EXPECT_EQ(toHex(cooked[1], 2062, 4), "11 11 37 37");
    EXPECT_EQ(sectorFault(cooked[2], 6), "");
}

TEST(RawBuilder, RefusesAModeThatItCannotBuildAndSoDoesTheWriter)
{
    RecorderRig rig;
    const WriteRoutines routines = rig.prepare(CueSheet({{{Audio}}}), WriteMode::Raw);
    Bytes buffer(2448);
    SRB_ExecSCSICmd request{};
    for (const TSectorMode mode : {Mode1Header, Mode2Formless, TSectorMode{26}, TSectorMode{255}}) {
        EXPECT_EQ(routines.build(0, mode, buffer.data(), 2352, 0, nullptr, 0), Result::DeviceError);
        EXPECT_EQ(routines.write(0, mode, buffer.data(), 2352, nullptr, &request, 0, 0, 0), Result::DeviceError);
    }
    EXPECT_THAT(rig.port.log(), IsEmpty());
}

TEST(RawWriting, TakesTheLongSubchannelWhenAnyTrackBringsIt)
{
    RecorderRig rig(quickBlank(), kOnlyPQ);
    const CueSheet sheet({{{Audio}, {AudioPW}}});
    EXPECT_EQ(burn(*rig, sheet, WriteMode::Raw), std::nullopt);
    EXPECT_EQ(firstDifference(*rig, sheet), std::nullopt);
}

TEST(RawWriting, StillFlushesAndWaitsAfterALeadOutThatFailed)
{
    RecorderRig rig;
    const WriteRoutines routines = rig.prepare(CueSheet({{{Audio}}}), WriteMode::Raw);
    rig.port.fail(op::kWrite10, sense::kInvalidAddressForWrite);
    EXPECT_EQ(routines.step(WriteStep::Finish), Result::DeviceError);
    EXPECT_THAT(rig.port.opcodes(),
                ElementsAre(op::kWrite10, op::kSynchronizeCache, op::kTestUnitReady, op::kReadDiscInformation));
}

} // namespace
