#include "platform/system/Event.h"
#include "tests/drive/writers/VendorWriter/VendorRig.h"

#include <memory>

namespace drive {
namespace {

using namespace support;
using enum TSectorMode;

/// Burns two sectors of mixed Mode 2 at LBA 0 and one of audio at LBA 152, with pre-emphasis and copying permitted, on
/// an XA disc that stays open.
void expectTwoTrackBurn(Maker maker, const std::string& dialogue)
{
    CueSheet sheet({.tracks = {{.mode = Mode2Mixed, .length = 2}, {.mode = Audio, .length = 1}}, .leavesOpen = true});
    sheet.record.Tracks[1].Ctrl = 3;
    VendorRig rig(maker);
    rig.expect("2 x 00 00 00 00 00 00\n" + dialogue);
    EXPECT_EQ(burn(*rig, sheet, WriteMode::TrackAtOnce), std::nullopt);
}

TEST(VendorTrackAtOnce, Yamaha)
{
    expectTwoTrackBurn(kYamaha, R"(
        15 10 00 00 18 00 > 24: @3 08 @10 08 00 31 02 00 10 32 06
        15 10 00 00 0C 00 > 12: @3 08 @10 09 20
        E6 00 00 00 00 00 02 00 00 40
        2A 00 00 00 00 00 00 00 02 00 > 4672
        35 02 00 00 00 00 00 00 00 00
        15 10 00 00 0C 00 > 12: @3 08 @10 09 30
        E6 00 00 00 00 00 05 00 00 00
        2A 00 00 00 00 00 00 00 01 00 > 2352
        35 02 00 00 00 00 00 00 00 00
        E9 00 00 00 00 00 00 00 0A 00)");
}

TEST(VendorTrackAtOnce, Philips)
{
    expectTwoTrackBurn(kPhilips, R"(
        1A 00 23 00 14 00 < 20: 13 08 00 08 @10 08 00 23 06 01 01 04
        15 10 00 00 14 00 > 20: 00 08 00 08 @10 09 30 23 06 02 00 04
        15 10 00 00 0C 00 > 12: @3 08 @10 09 20
        E6 00 00 00 00 00 02 00 00 00
        2A 00 00 00 00 00 00 00 02 00 > 4672
        35 02 00 00 00 00 00 00 00 00
        15 10 00 00 0C 00 > 12: @3 08 @10 09 30
        E6 00 00 00 00 00 05 00 00 00
        2A 00 00 00 00 00 00 00 01 00 > 2352
        35 02 00 00 00 00 00 00 00 00
        E9 00 00 00 00 00 00 00 0B 00)");
}

TEST(VendorTrackAtOnce, Pioneer)
{
    expectTwoTrackBurn(kPioneer, R"(
        15 10 00 00 14 00 > 20: @3 08 @10 08 00 23 06 04 00
        15 10 00 00 0C 00 > 12: @3 08 @10 09 20
        E6 00 00 00 00 00 02 00 00 40
        2A 00 00 00 00 00 00 00 02 00 > 4672
        35 02 00 00 00 00 00 00 00 00
        E6 00 00 00 00 00 05 00 00 00
        2A 00 00 00 00 98 00 00 01 00 > 2352
        35 02 00 00 00 00 00 00 00 00
        E9 00 00 00 00 00 00 00 0A 00)");
}

TEST(VendorTrackAtOnce, Ricoh)
{
    expectTwoTrackBurn(kRicoh, R"(
        1A 00 31 00 10 00 < 16: 0F 00 00 08 @12 31 02 00 11
        15 10 00 00 10 00 > 16: @3 08 @10 09 30 31 02 00 20
        15 10 00 00 0C 00 > 12: @3 08 @10 09 20
        E6 00 00 00 00 00 02 00 02 00 > 4672
        35 02 00 00 00 00 00 00 00 00
        15 10 00 00 0C 00 > 12: @3 08 @10 09 30
        E6 00 00 00 00 00 05 00 01 00 > 2352
        35 02 00 00 00 00 00 00 00 00
        E9 00 00 00 00 00 00 00 0B 00)");
}

TEST(VendorTrackAtOnce, Matsushita)
{
    expectTwoTrackBurn(kMatsushita, R"(
        15 10 00 00 08 00 > 8: @4 20 02 02
        15 10 00 00 08 00 > 8: @4 23 02 01
        15 10 00 00 18 00 > 24: @3 08 @10 09 1C 24 0A 20 00 00 70 00 00 FF FF FF FF
        E2 00 01 40 01 01 00 00 00 40
        2A 00 00 00 00 00 00 00 02 00 > 4664
        35 02 00 00 00 00 00 00 00 00
        15 10 00 00 18 00 > 24: @3 08 @10 09 30 24 0A 20 00 00 70 00 00 FF FF FF FF
        E2 00 00 30 02 01 00 00 00 40
        2A 00 00 00 00 00 00 00 01 00 > 2352
        35 02 00 00 00 00 00 00 00 00
        15 10 00 00 10 00 > 16: @4 24 0A 20 00 00 40 00 00 FF FF FF FF
        E3 00 00 00 00 00 00 00 01 00)");
}

/// Gives a Matsushita drive a disc that lists `count` tracks, and one more for each track that it opens.
void listTracks(ScriptedTarget& drive, int count)
{
    auto listed = std::make_shared<int>(count);
    drive.handle(fromHex("E9 00 00 00 00 00 00 00 16 C0"), [listed](const Command& command) {
        command.answer(Bytes{0x00, 0x12, 0x20, static_cast<std::uint8_t>(*listed)});
    });
    drive.handle({0xE2}, [listed](const Command&) { ++*listed; });
}

TEST(VendorTrackAtOnce, MatsushitaNumbersAnAppendedTrackBehindTheTracksThatTheDiscHad)
{
    const struct
    {
        int onDisc;
        int count;
        Bytes numbers;
    } cases[] = {
        {0, 2, {1, 2}},
        {1, 1, {2}},
        {1, 2, {2, 3}},
    };
    for (const auto& test : cases) {
        const CueSheet sheet(
            {.tracks = std::vector<PlannedTrack>(test.count, {.length = 3}), .firstTrackNumber = test.onDisc + 1});
        VendorRig rig(kMatsushita);
        // The host looks before the write and at every track.
        listTracks(rig.drive, test.onDisc);
        TDiscLayout layout{};
        ASSERT_EQ(rig->ReadDiscLayout(&layout, 0), Result::Done);
        const BurnOptions lookingAtEachTrack{.onProgress = [&](int) { rig->ReadDiscLayout(&layout, 0); }};
        ASSERT_EQ(burn(*rig, sheet, WriteMode::TrackAtOnce, lookingAtEachTrack), std::nullopt);

        Bytes numbers;
        for (const LoggedCommand& open : rig.drive.log(0xE2))
            numbers.push_back(open.cdb.at(4));
        EXPECT_EQ(toHex(numbers), toHex(test.numbers)) << test.onDisc << " on the disc";
    }
}

TEST(VendorTrackAtOnce, Mitsumi)
{
    expectTwoTrackBurn(kMitsumi, R"(
        15 10 00 00 0C 00 > 12: @4 23 06 01 01
        15 10 00 00 14 00 > 20: @3 08 @10 09 1C 21 06 01 00 00 20
        15 10 00 00 1C 00 > 28: @3 08 @10 09 1C 22 0E 00 02
        E0 00 00 00 00 02 00 00 02 00
        E1 00 00 00 02 00 00 00 00 00 > 4664
        15 10 00 00 14 00 > 20: @3 08 @10 09 30 21 06 01 00 00 20
        15 10 00 00 1C 00 > 28: @3 08 @10 09 30 22 0E 00 05
        E0 00 00 00 00 05 00 00 01 00
        E1 00 00 00 01 00 00 00 00 00 > 2352
        15 10 00 00 0C 00 > 12: @4 21 06 01 00 00 20
        15 10 00 00 14 00 > 20: @4 22 0E 00 02
        E2 00 00 00 00 00 00 00 0A 00)");
}

TEST(VendorTrackAtOnce, Corvane)
{
    expectTwoTrackBurn(kCorvane, R"(
        1A 00 22 00 2C 00 < 44: 2B 00 00 08 @10 08 00 22 1E 00 00 01 01 @43 77
        15 10 00 00 24 00 > 36: @4 22 1E C0 00 01 01 @35 77
        15 10 00 00 10 00 > 16: @4 20 06 @12 31 02 01

        15 10 00 00 14 00 > 20: @3 08 @10 09 20 20 06
        1A 00 22 00 2C 00 < 44: 2B 00 00 08 @10 09 20 22 1E C0 00 01 01 @30 09 09
        15 10 00 00 24 00 > 36: @4 22 1E C0 20 01 01 @22 01 00
        1A 00 23 00 30 00 < 48: 2F 00 00 08 @10 09 20 23 22 00 01 FF FF 01 @47 77
        15 10 00 00 28 00 > 40: @4 23 22 00 01 12 00 01 @39 77
        F5 00 00 00 00 00 00 00 00 00
        E1 00 12 40 00 00 00 00 00 00 > 4672
        F0 00 00 00 00 00 00 00 00 00

        15 10 00 00 14 00 > 20: @3 08 @10 09 30 20 06
        1A 00 22 00 2C 00 < 44 !                            // the second attempt starts over
        15 10 00 00 14 00 > 20: @3 08 @10 09 30 20 06
        1A 00 22 00 2C 00 < 44: @12 22 1E C0 20 01 02
        15 10 00 00 24 00 > 36: @4 22 1E C0 20 01 02 @22 02
        1A 00 23 00 30 00 < 48: @12 23 22
        15 10 00 00 28 00 > 40: @4 23 22 00 00 40
        F5 00 00 00 00 00 00 00 00 00
        E1 00 09 30 00 00 00 00 00 00 > 2352
        F0 00 00 00 00 00 00 00 00 00
        F1 00 00 00 00 00 00 00 01 00)");
}

/// A JVC drive's answers to the layout reader, for a disc without TOC whose program memory area holds `pma`.
std::string jvcLayout(const std::string& pma)
{
    return R"(
        3 x 00 00 00 00 00 00
        43 00 00 00 00 00 00 80 00 80 < 32768 !
        C4 00 00 00 00 00 00 80 00 00 < 32768: )" +
           pma + R"(
        1A 00 01 00 14 00 < 20: @5 05 16 15
    )";
}

/// Eleven writes of 13 gap sectors from `lba` on.
std::string jvcGapWrites(int lba, int blockLength)
{
    std::string lines;
    for (int chunk = 0; chunk < 11; ++chunk) {
        Bytes address(4);
        writeField(address, 0, 4, lba + 13 * chunk);
        lines += "2A 00 " + toHex(address) + " 00 00 0D 80 > " + std::to_string(13 * blockLength) + "\n";
    }
    return lines;
}

TEST(VendorTrackAtOnce, Jvc)
{
    const std::string firstTrack = " 14 00 01 00 02 02 00 00 02 00";
    const std::string secondTrack = " 13 00 02 00 04 03 00 00 04 02";
    // clang-format off
    const std::string dialogue = R"(
        15 10 00 00 14 00 > 20: @4 21 01 00 22 07 @16 31 02 FF
        EC 00 00 00 00 00 00 00 00 00 00 00
        )" + jvcLayout("00 02") + R"(
        15 10 00 00 0C 00 > 12: 00 83 00 08 83 @10 09 20
        E4 00 00 00 00 80 00 00 00 00 00 00
        B3 00 FF FF FF 6A 00 00 00 96 00 00
        C2 00 00 00 00 00 00 00 04 00 > 4: 01 41 01 00 !    // the next attempt starts over
        E4 00 00 00 00 80 00 00 00 00 00 00
        B3 00 FF FF FF 6A 00 00 00 96 00 00
        C2 00 00 00 00 00 00 00 04 00 > 4: 01 41 01 00
        B3 00 00 00 00 00 00 00 00 01 00 00
        C2 00 00 00 00 00 00 00 04 00 > 4: 01 41 01 01
        B3 00 00 00 00 01 00 00 00 04 00 00
        C2 00 00 00 00 00 00 00 04 00 > 4: 00 41 01 01
        )" + jvcGapWrites(-145, 2336) + R"(
        2A 00 FF FF FF FE 00 00 02 80 > 4672:               // subheader and track descriptor, one block apart
          |       00 00 20 00 00 00 20 00 54 44 49 01 45 01 01 01 01 80 FF FF FF
          | @2336 00 00 20 00 00 00 20 00 54 44 49 01 45 01 01 01 01 80 FF FF FF
        2A 00 00 00 00 00 00 00 02 00 > 4672
        E1 00 00 00 00 00 00 00 00 00 00 00
        )" + jvcLayout("00 0C 00 00" + firstTrack) + R"(
        15 10 00 00 0C 00 > 12: 00 83 00 08 04 @10 09 30
        E4 00 00 00 00 80 00 00 00 00 00 00
        B3 00 00 00 00 02 00 00 00 96 00 00
        C2 00 00 00 00 00 00 00 04 00 > 4: 01 31 02 00      // numbered behind the tracks that the disc has
        B3 00 00 00 00 98 00 00 00 01 00 00
        C2 00 00 00 00 00 00 00 04 00 > 4: 01 31 02 01
        B3 00 00 00 00 99 00 00 00 03 00 00
        C2 00 00 00 00 00 00 00 04 00 > 4: 00 31 02 01
        )" + jvcGapWrites(2, 2352) + R"(
        2A 00 00 00 00 91 00 00 07 80 > 16464:
        2A 00 00 00 00 98 00 00 01 00 > 2352
        E1 00 00 00 00 00 00 00 00 00 00 00
        )" + jvcLayout("00 16 00 00" + firstTrack + secondTrack) + R"(
        EC 00 00 00 00 00 00 00 00 00 00 00
        C2 00 00 00 00 00 00 00 1C 00 > 28: 00 00 00        // both tracks: they are one session
          | 41 01 00 02 00   31 02 00 04 02
          | 41 A0 01 20 00   41 A1 02 00 00   41 A2 00 04 03
        E3 00 00 00 00 00 00 00 00 00 00 00)";
    // clang-format on
    EXPECT_EQ(timeTakenBy([&] { expectTwoTrackBurn(kJvc, dialogue); }), 2000U);
}

/// Gives a JVC drive a disc that holds `count` data tracks of ten blocks each from LBA 0 on, none of them closed into a
/// session. The drive lists in its program memory area each track that it closes, as the cue sheet places it.
void holdTracks(ScriptedTarget& drive, const CueSheet& sheet, int count = 1)
{
    struct Track
    {
        int start;
        int length;
    };
    auto disc = std::make_shared<std::vector<Track>>();
    for (int track = 0; track < count; ++track)
        disc->push_back({10 * track, 10});
    drive.fail(op::kReadToc, sense::kInvalidFieldInCdb);
    drive.handle({0xC4}, [disc](const Command& command) {
        Bytes pma(4);
        for (std::size_t i = 0; i < disc->size(); ++i) {
            const auto [start, length] = disc->at(i);
            append(pma, Bytes{0x14, 0, toBcd(static_cast<int>(i) + 1)});
            append(pma, bcdTimeOf(start + length));
            pma.push_back(0);
            append(pma, bcdTimeOf(start));
        }
        writeField(pma, 0, 2, std::ssize(pma) - 2);
        command.answer(pma);
    });
    drive.handle({0xE1}, [disc, &sheet, count](const Command&) {
        const TCueSheetTrack& track = sheet.record.Tracks.at(disc->size() - count);
        disc->push_back({track.TrackStart + track.PreGapLength, track.TrackLength});
    });
}

TEST(VendorTrackAtOnce, JvcNumbersAnAppendedTrackBehindTheLastOneOnTheDisc)
{
    const struct
    {
        int count;
        int firstTrackNumber;
        Bytes numbers;
    } cases[] = {
        {1, 2, {0x02}},
        {2, 2, {0x02, 0x03}},
        {2, 1, {0x02, 0x03}}, // the disc has its track 1, whatever the cue sheet says
    };
    for (const auto& test : cases) {
        const CueSheet sheet({.tracks = std::vector<PlannedTrack>(test.count, {.length = 4}),
                              .start = 10,
                              .firstTrackNumber = test.firstTrackNumber});
        VendorRig rig(kJvc);
        holdTracks(rig.drive, sheet);
        ASSERT_EQ(burn(*rig, sheet, WriteMode::TrackAtOnce), std::nullopt);

        Bytes described;
        Bytes inGaps;
        for (const LoggedCommand& command : rig.drive.log()) {
            if (command.opcode() == 0xC2 && command.data.size() == 4)
                described.push_back(command.data[2]);
            for (std::size_t at = 0; command.opcode() == op::kWrite10 && at < command.data.size(); at += kUserBytes) {
                if (toHex(command.data, at, 3) == "54 44 49" &&
                    (inGaps.empty() || inGaps.back() != command.data[at + 6]))
                    inGaps.push_back(command.data[at + 6]);
            }
        }
        Bytes expected;
        for (const std::uint8_t number : test.numbers)
            append(expected, Bytes(3, number));
        EXPECT_EQ(toHex(described), toHex(expected)) << "in the sub-code descriptors";
        EXPECT_EQ(toHex(inGaps), toHex(test.numbers)) << "in the track descriptor blocks";
    }
}

// A CD numbers its tracks up to 99, so a drive that numbers a track behind those on the disc has none to begin on a
// disc that holds 99. A host that goes on regardless gets nothing of the track to the drive.
TEST(VendorTrackAtOnce, BeginsNoTrackBehindTheNinetyNinth)
{
    const struct
    {
        Maker maker;
        int onDisc;
        std::string number; ///< as the drive is told it; none when the track is refused
    } cases[] = {
        {kJvc, 98, "99"},
        {kJvc, 99, ""},
        {kMatsushita, 98, "63"},
        {kMatsushita, 99, ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::to_string(test.onDisc) + " on the disc");
        const CueSheet sheet({.tracks = {{.length = 4}}, .start = 10 * test.onDisc}); // whatever it calls the track
        VendorRig rig(test.maker);
        if (test.maker == kJvc)
            holdTracks(rig.drive, sheet, test.onDisc);
        else
            listTracks(rig.drive, test.onDisc);
        const auto sent = [&rig] {
            std::vector<std::string> cdbs;
            for (const LoggedCommand& command : rig.drive.log())
                cdbs.push_back(toHex(command.cdb));
            return cdbs;
        };
        TDiscLayout layout{};
        ASSERT_EQ(rig->ReadDiscLayout(&layout, 0), Result::Done);
        const std::vector<std::string> lookingAtTheDisc = sent();

        if (!test.number.empty()) {
            ASSERT_EQ(burn(*rig, sheet, WriteMode::TrackAtOnce), std::nullopt);
            EXPECT_EQ(test.maker == kJvc ? toHex(rig.drive.log(0xC2).at(0).data, 2, 1)
                                         : toHex(rig.drive.log(0xE2).at(0).cdb, 4, 1),
                      test.number);
            continue;
        }

        rig.prepare(sheet, WriteMode::TrackAtOnce);
        const WriteRoutines routines(*rig);
        ASSERT_EQ(routines.step(WriteStep::Begin), Result::Done);
        ASSERT_EQ(routines.step(WriteStep::PreGap), Result::Done);
        rig.drive.clearLog();
        std::intptr_t start = -1;
        EXPECT_EQ(routines.proc(WriteStep::BeginTrack, &start), Result::NotPossible);
        EXPECT_EQ(start, -1) << "the host is given no address for the track";
        // JVC's drive is asked at every track what the disc holds, Matsushita's at the host's look before the write.
        EXPECT_EQ(sent(), test.maker == kJvc ? lookingAtTheDisc : std::vector<std::string>{});

        rig.drive.clearLog();
        Bytes sector(kSectorBytes);
        SRB_ExecSCSICmd request{};
        sys::Event event;
        EXPECT_EQ(routines.write(0, Mode1, sector.data(), kUserBytes, event.handle(), &request, true, 0, 0),
                  Result::NotPossible);
        EXPECT_EQ(routines.step(WriteStep::EndTrack), Result::NotPossible);
        EXPECT_EQ(routines.step(WriteStep::PostGap), Result::Done);
        EXPECT_THAT(rig.drive.log(), testing::IsEmpty());
    }
}

TEST(VendorTrackAtOnce, JvcFixatesTheLastSessionAlone)
{
    for (const auto& [discType, control] : {std::pair{0x00, "11"}, {0x08, "01"}, {0x40, "41"}}) {
        VendorRig rig(kJvc);
        rig.expect(R"(
            3 x 00 00 00 00 00 00
            43 00 00 00 00 00 00 80 00 80 < 32768: 00 23 01 01
              | 01 14 00 01 00 00 00 00 00 02 00
              | 01 14 00 A1 00 00 00 00 01 00 00
              | 01 54 00 B0 02 40 00 00 74 00 00
            C4 00 00 00 00 00 00 80 00 00 < 32768: 00 16 00 00
              | 14 00 01 00 10 00 00 00 02 00
              | 11 00 02 03 00 00 00 02 42 00
            1A 00 01 00 14 00 < 20
            EC 00 00 00 00 00 00 00 00 00 00 00
            C2 00 00 00 00 00 00 00 17 00 > 23: 00 00 00 11 02 02 42 00 )" +
                   std::string(control) + " A0 02 00 00 " + control + " A1 02 00 00 " + control + R"( A2 03 00 00
            E3 00 00 00 00 80 00 00 00 00 00 00)");
        EXPECT_EQ(rig->Fixate(static_cast<std::uint8_t>(discType), false), Result::Done);
    }
}

TEST(VendorTrackAtOnce, AnnouncesEachSectorModeWithTheMakersCode)
{
    constexpr int kRefused = -1;
    static constexpr std::array kModes{
        Mode1,   Mode2Form1, Mode2Form1Subheader, Mode2Form2, Mode2Mixed, Mode2Formless, Mode1Raw, Audio,
        AudioPW, Mode2Raw};
    const struct
    {
        Maker maker;
        std::uint8_t opcode;
        std::size_t at; ///< in the last such command, counting on through its data
        std::array<int, kModes.size()> codes;
    } cases[] = {
        {kYamaha, 0xE6, 6, {1, 2, 2, 2, 2, 2, 9, 4, 4, 9}},
        {kPhilips, 0xE6, 6, {1, 2, 2, 2, 2, 2, 9, 4, kRefused, 9}},
        {kPioneer, 0xE6, 6, {1, 2, 2, 2, 2, 2, 9, 4, 4, 9}},
        {kRicoh, 0xE6, 6, {1, 2, 2, 2, 2, kRefused, kRefused, 4, kRefused, kRefused}},
        {kMatsushita, 0xE2, 2, {2, 4, 4, kRefused, 1, 3, 0, 0, kRefused, kRefused}},
        {kMitsumi, 0xE0, 5, {1, 2, 2, 2, 2, 2, 1, 4, kRefused, kRefused}},
        {kCorvane, 0x15, 6 + 8, {0x10, 0x12, 0x12, 0x12, 0x12, 0x11, 0x10, 0x00, kRefused, 0x12}},
        {kJvc, 0x15, 6 + 4, {0x01, 0x81, 0x81, 0x82, 0x83, 0xC1, 0x01, 0x04, 0x04, 0x81}},
    };
    for (const auto& test : cases) {
        VendorRig rig(test.maker);
        std::array<int, kModes.size()> codes{};
        for (std::size_t i = 0; i < kModes.size(); ++i) {
            rig.prepare(CueSheet({.tracks = {{.mode = kModes[i]}}}), WriteMode::TrackAtOnce);
            const Result result = rig.step(WriteStep::BeginTrack);
            rig.write(kModes[i], 0, Bytes(kSectorBytes));
            if (result == Result::DeviceError) {
                codes[i] = kRefused;
                continue;
            }
            LoggedCommand command = rig.drive.log(test.opcode).back();
            append(command.cdb, command.data);
            codes[i] = command.cdb.at(test.at);
        }
        EXPECT_EQ(codes, test.codes);
    }
}

TEST(VendorTrackAtOnce, MeetsASectorModeThatTheMakerLacksInItsOwnWay)
{
    const char* const asMode1 = "15 10 00 00 0C 00 > 12: @3 08 @10 08 00\n E6 00 00 00 00 00 01 00 00 00";
    const std::pair<Maker, const char*> cases[] = {
        {kYamaha, asMode1},
        {kPhilips, asMode1},
        {kPioneer, "15 10 00 00 0C 00 > 12: @3 08"},
        {kRicoh, "15 10 00 00 0C 00 > 12: @3 08 @10 08 00"},
        {kMatsushita, ""},
        {kMitsumi, ""},
        {kCorvane, ""},
    };
    for (const auto& [maker, dialogue] : cases) {
        VendorRig rig(maker);
        rig.prepare(CueSheet({.tracks = {{.mode = AudioPQ}}}), WriteMode::TrackAtOnce);
        rig.expect(dialogue);
        EXPECT_EQ(rig.step(WriteStep::BeginTrack), ResultOf(maker == kYamaha));
    }
}

TEST(VendorTrackAtOnce, MovesOnAfterAFailedTrackAndOnlySomeGoBackAtTheFirstStep)
{
    for (const Maker maker : kMakers) {
        VendorRig rig(maker);
        rig.prepare(CueSheet({.tracks = {{}}}), WriteMode::TrackAtOnce);
        rig.drive.failWhen([](const Command&) { return true; }, sense::kWriteError);
        EXPECT_EQ(rig.step(WriteStep::EndTrack), ResultOf(maker == kMitsumi));
        EXPECT_EQ(rig.step(WriteStep::PostGap), Result::Done);
        EXPECT_EQ(rig.step(WriteStep::Flush), Result::Done);
        EXPECT_EQ(rig.drive.opcodes().back(), op::kSynchronizeCache);
        rig.drive.clearFaults();

        EXPECT_EQ(rig.step(WriteStep::BeginTrack), Result::NotPossible);
        EXPECT_EQ(rig.step(WriteStep::Begin), Result::Done);
        const bool goesBack = maker == kYamaha || maker == kMitsumi || maker == kJvc;
        EXPECT_EQ(rig.step(WriteStep::BeginTrack), goesBack ? Result::Done : Result::NotPossible);
    }
}

TEST(VendorFixation, ClosesEachTypeOfDiscWithTheMakersCode)
{
    constexpr std::array<std::pair<std::uint8_t, TSectorMode>, 8> kDiscs{
        {{0, Mode1}, {0, Mode1Raw}, {0, Audio}, {0, AudioRawPW}, {8, Mode1}, {10, Mode1}, {16, Mode1}, {32, Mode1}}};
    const std::pair<Maker, Bytes> cases[] = {
        {kYamaha, {1, 1, 0, 0, 0, 1, 4, 2}}, {kPhilips, {1, 0, 0, 0, 0, 0, 4, 3}}, {kPioneer, {1, 1, 0, 0, 0, 0, 4, 2}},
        {kRicoh, {1, 1, 0, 1, 0, 0, 4, 3}},  {kMitsumi, {1, 1, 1, 1, 1, 0, 4, 2}},
    };
    for (const auto& [maker, expected] : cases) {
        VendorRig rig(maker);
        Bytes codes;
        for (const auto& [discType, firstMode] : kDiscs) {
            rig.prepare(CueSheet({.tracks = {{.mode = firstMode}}}), WriteMode::TrackAtOnce);
            EXPECT_EQ(rig->Fixate(discType, false), Result::Done);
            codes.push_back(rig.drive.log().back().cdb.at(8));
        }
        EXPECT_EQ(codes, expected);
    }
}

TEST(VendorFixation, ATestWriteSkipsItOnDrivesThatWouldCarryItOut)
{
    for (const Maker maker : kMakers) {
        VendorRig rig(maker);
        rig.prepare(CueSheet({.tracks = {{}}}), WriteMode::TrackAtOnce, true);
        EXPECT_EQ(rig.step(WriteStep::Finish), Result::Done);
        EXPECT_EQ(rig.drive.log().empty(), maker == kRicoh || maker == kMitsumi || maker == kCorvane || maker == kJvc);
    }
}

TEST(VendorTrackAtOnce, MitsumiNamesATestWriteWithEachTrackAndJvcLeavesItsTracksOpen)
{
    const CueSheet sheet({.tracks = {{.length = 0x012345}}});
    {
        VendorRig rig(kMitsumi);
        rig.prepare(sheet, WriteMode::TrackAtOnce, true);
        rig.expect(R"(15 10 00 00 14 00 > 20: @3 08 @10 08 00 21 06 01
                      15 10 00 00 1C 00 > 28: @3 08 @10 08 00 22 0E 00 11
                      E0 00 00 00 00 01 01 23 45 00)");
        EXPECT_EQ(rig.step(WriteStep::BeginTrack), Result::Done);
    }
    VendorRig rig(kJvc);
    rig.prepare(sheet, WriteMode::TrackAtOnce, true);
    rig.expect("");
    EXPECT_EQ(rig.step(WriteStep::EndTrack), Result::Done);
}

} // namespace
} // namespace drive
