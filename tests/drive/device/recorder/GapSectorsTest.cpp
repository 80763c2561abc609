#include "tests/drive/device/recorder/BareRecorder.h"
#include "tests/support/drive/library/RecorderRig.h"

namespace {

using namespace drive;
using namespace support;
using enum TSectorMode;
using testing::ElementsAre;
using testing::IsEmpty;

class GapWriting : public testing::Test
{
protected:
    GapWriting() { rig->writeRoutine = &TCDRDevice::WriteSectorsAt; }

    /// All that the drive was sent for the gap.
    Bytes written(const GapSectors& gap)
    {
        rig.target.clearLog();
        EXPECT_EQ(rig->WriteGapSectors(gap), Result::Done);
        Bytes data;
        for (const LoggedCommand& command : rig.target.log())
            append(data, command.data);
        return data;
    }

    ScriptedRecorder rig;
};

TEST_F(GapWriting, GoesInChunksOf13AndMarksOnlyAShortLastOne)
{
    rig->writeRoutine = &TCDRDevice::WriteSectorsControl;
    const auto chunks = [&](int count, bool lastFlag) {
        written({.firstLba = 1, .count = count, .lastFlag = lastFlag});
        std::vector<std::string> texts;
        for (const LoggedCommand& command : rig.target.log())
            texts.push_back(toHex(command.cdb, 5, 5));
        return texts;
    };
    EXPECT_THAT(chunks(30, true), ElementsAre("01 00 00 0D 80", "0E 00 00 0D 80", "1B 00 00 04 00"));
    EXPECT_THAT(chunks(26, true), ElementsAre("01 00 00 0D 80", "0E 00 00 0D 80"));
    EXPECT_THAT(chunks(4, false), ElementsAre("01 00 00 04 80"));
    EXPECT_THAT(chunks(0, true), IsEmpty());
}

TEST_F(GapWriting, StopsAtTheFirstRefusalAndSendsNothingThatItCannotBuild)
{
    EXPECT_EQ(rig->WriteGapSectors({.count = 1, .mode = TSectorMode{26}}), Result::DeviceError);
    EXPECT_THAT(rig.sent(), IsEmpty());

    rig.target.fail(op::kWrite10, sense::kWriteError, 1, 1);
    EXPECT_EQ(rig->WriteGapSectors({.count = 150}), Result::DeviceError);
    EXPECT_EQ(rig.sent().size(), 2U);

    rig->writeRoutine = nullptr;
    EXPECT_EQ(rig->WriteGapSectors({.count = 1}), Result::NotPossible);
}

TEST_F(GapWriting, PutsHeadersAndTheDescriptorWhereAShortLayoutHasThemAndNothingElse)
{
    const std::string descriptor = "54 44 49 00 02 01 12 12 12 80 FF FF FF";
    const std::string subheader = "00 00 20 00 00 00 20 00 ";
    const std::tuple<int, std::size_t, std::string> cases[] = {
        {0, 2048, ""},
        {1, 2052, "00 02 01 01 "},
        {2, 2336, ""},
        {3, 2340, "00 02 01 01 "},
        {4, 2048, ""},
        {5, 2056, subheader},
        {6, 2060, "00 02 01 02 " + subheader},
        {7, 2336, subheader},
        {8, 2340, "00 02 01 02 " + subheader},
        {9, 2324, ""},
        {10, 2328, ""},
        {11, 2336, subheader},
        {12, 2340, "00 02 01 02 " + subheader},
        {13, 2332, subheader},
        {14, 2336, ""},
        {15, 2340, "00 02 01 02 "},
    };
    for (const auto& [mode, size, headers] : cases) {
        // Parity, scrambler and Q would each spill from the first sector into the second.
        const Bytes data = written({.count = 2,
                                    .mode = static_cast<TSectorMode>(mode),
                                    .trackNo = 12,
                                    .syncHeader = true,
                                    .tdi = true,
                                    .scramble = true,
                                    .edcEcc = true,
                                    .pq = true});
        ASSERT_EQ(data.size(), 2 * size) << mode;
        Bytes expected = fromHex(headers + descriptor);
        expected.resize(size);
        EXPECT_EQ(Bytes(data.begin() + size, data.end()), expected) << mode;
    }
}

TEST_F(GapWriting, BuildsSoundRawSectors)
{
    const std::tuple<TSectorMode, std::size_t, SectorType> cases[] = {
        {Mode1Raw, 2352, SectorType::Mode1}, {Mode2Raw, 2352, SectorType::Form2}, {Mode1PQ, 2368, SectorType::Mode1},
        {Mode1PW, 2448, SectorType::Mode1},  {Mode2PQ, 2368, SectorType::Form2},  {Mode2PW, 2448, SectorType::Form2},
    };
    for (const auto& [mode, size, type] : cases) {
        const Bytes data =
            written({.firstLba = 7, .count = 14, .mode = mode, .syncHeader = true, .scramble = true, .edcEcc = true});
        ASSERT_EQ(data.size(), 14 * size);
        const Bytes last = scrambled(ByteView(data).last(size));
        EXPECT_EQ(typeOfSector(last), type);
        EXPECT_EQ(sectorFault(last, 20), "");
    }
}

TEST_F(GapWriting, CountsDownThroughAPreGapAndUpThroughAPostGap)
{
    GapSectors gap{.firstLba = -150, .count = 150, .control = 2, .trackNo = 10, .tdi = true, .scramble = true};
    EXPECT_EQ(written(gap), Bytes(150 * 2352));

    gap.pq = true;
    const Bytes pause = written(gap);
    EXPECT_EQ(toHex(pause, 2352, 10), "21 10 00 00 02 00 00 00 00 00");
    EXPECT_EQ(toHex(pause, 149 * 2368 + 2352, 10), "21 10 00 00 00 01 00 00 01 74");
    EXPECT_TRUE(hasValidQCrc(ByteView(pause).last(16)));
    EXPECT_EQ(pause.back(), 0x80);

    for (const TSectorMode mode : {AudioPW, AudioRawPW}) {
        const Bytes data =
            written({.trackRef = -150, .firstLba = 80, .count = 1, .mode = mode, .index = 1, .pq = true});
        EXPECT_EQ(toHex(qChannelOf(ByteView(data).last(96)), 2, 8), "01 00 01 05 00 00 03 05");
        EXPECT_EQ(pChannelOf(ByteView(data).last(96)), Bytes(12, 0xFF));
    }
}

TEST_F(GapWriting, SwapsBytesForTheDrivesThatWantThat)
{
    const Bytes data = written({.count = 1, .mode = Mode1Raw, .syncHeader = true, .keepByteOrder = false});
    EXPECT_EQ(toHex(data, 0, 16), "FF 00 FF FF FF FF FF FF FF FF 00 FF 02 00 01 00");
}

} // namespace
