#include "tests/drive/device/ReaderRig.h"

namespace drive {
namespace {

using namespace support;
using enum TSectorMode;
using enum TrackArea;

constexpr std::uint8_t kUntouched = 0xEE;

/// A request on a buffer of its own, for a data track 12 whose pre-gap begins at 1000. The buffer is as large as the
/// record says, and its sectors are `sectorSize` apart, or side by side for 0.
struct Request
{
    Request(TSectorMode mode, int position, int count, std::optional<std::size_t> sectorSize = {})
        : size(*ReadSizeOf(mode)), stride(sectorSize.value_or(size) != 0 ? sectorSize.value_or(size) : size),
          buffer(stride * count, kUntouched),
          statuses(count), record{.Track = &track,
                                  .SectorMode = static_cast<std::uint32_t>(mode),
                                  .SectorSize = static_cast<std::uint32_t>(sectorSize.value_or(size)),
                                  .SectorCount = count,
                                  .Position = position,
                                  .Buffer = buffer.data(),
                                  .Statuses = statuses.data()}
    {}

    Result make(TCDRomDevice& reader, int code, TrackArea area = PreGap)
    {
        record.Header.Code = static_cast<RequestCode>(code);
        record.Area = area;
        return reader.ReaderRequest(record.Header);
    }

    Bytes part(std::size_t at, std::size_t length) const
    {
        return {buffer.begin() + static_cast<std::ptrdiff_t>(at),
                buffer.begin() + static_cast<std::ptrdiff_t>(at + length)};
    }
    Bytes sector(int i) const { return part(i * stride, kSectorBytes); }
    Bytes subchannel(int i) const { return part(i * stride + kSectorBytes, size - kSectorBytes); }
    void setSubchannel(int i, const Bytes& bytes) { std::ranges::copy(bytes, &buffer[i * stride + kSectorBytes]); }
    bool isUntouched() const { return buffer == Bytes(buffer.size(), kUntouched); }

    TTrackEntry track{.Number = 12, .Control = 0x14, .Start = 1000, .PreGap = 150, .PostGap = 150};
    std::size_t size;
    std::size_t stride;
    Bytes buffer;
    std::vector<TSectorStatus> statuses;
    TReaderRequest record;
};

/// A PQ block with these ten Q bytes and their CRC, or the CRC of others.
Bytes pq(std::string_view q, std::uint8_t pFlag, std::string_view crcOf = {})
{
    Bytes block = withQCrc(fromHex(crcOf.empty() ? q : crcOf));
    std::ranges::copy(fromHex(q), block.begin());
    append(block, Bytes{0, 0, 0, pFlag});
    return block;
}

Bytes pw(std::string_view q, bool p)
{
    return interleave(withQCrc(fromHex(q)), p);
}

class Requests : public testing::Test
{
protected:
    void configure(std::uint32_t bcd, std::uint32_t pause = 0)
    {
        reader.configure({{"ReadDataMode1", 190U},
                          {"ReadAudio", 190U},
                          {"UseBCDFormat", bcd},
                          {"ReadPauseSupport", pause},
                          {"ReadPQOffsetCDDA", 2U},
                          {"ReadPQOffset1", 0U},
                          {"ReadPWOffset2", 0U}});
        reader->SelectReadMode(Audio);
    }

    /// The addresses that the reader sought, in order.
    std::vector<int> seekTargets() const
    {
        std::vector<int> targets;
        for (const LoggedCommand& seek : reader.target.log(op::kSeek))
            targets.push_back(static_cast<int>(readField(seek.cdb, 2, 4)));
        return targets;
    }

    ScriptedReader reader;
};

TEST_F(Requests, AreServedByTheirCode)
{
    for (int code = 0; code < 20; ++code) {
        Request request(AudioRawPW, 0, 1);
        request.statuses[0].Status = SectorStatus::Fill;
        const Result expected = code == 12                 ? Result::DeviceError
                                : code >= 10 && code <= 16 ? Result::Done
                                                           : Result::NotPossible;
        EXPECT_EQ(request.make(*reader, code), expected) << code;
        EXPECT_TRUE(request.isUntouched()) << code;
    }

    Request select(Mode1, 0, 1);
    EXPECT_EQ(select.make(*reader, 12), Result::Done);
    select.record.SectorMode = 0x100;
    EXPECT_EQ(select.make(*reader, 12), Result::DeviceError);
    EXPECT_EQ(select.make(*reader, 13, Body), Result::ModeNotServed);
}

TEST_F(Requests, ReadATrackAtOnceButASubchannelSectorBySectorUntilOneFails)
{
    configure(1);
    EXPECT_EQ(Request(Audio, 2, 3).make(*reader, 13, Body), Result::Done);
    EXPECT_EQ(reader.sent(), Commands{"BE0000000480000003F80000 < 7056"});

    reader.target.fail(op::kReadCd, sense::kUnrecoveredReadError, 1, 1);
    EXPECT_EQ(Request(AudioPQ, 2, 3).make(*reader, 13, Body), Result::DeviceError);
    EXPECT_EQ(reader.sent(), (Commands{"BE0000000480000001F80200 < 2368", "BE0000000481000001F80200 < 2368"}));
}

TEST(DvdRequests, ReadATrackOnlyInTheModesThatADvdHolds)
{
    SimulatedReader reader(DriveModel{}, pressedDvd());
    reader->DetectMediaType();
    reader.sent();

    for (const TSectorMode raw : {Mode1Raw, Mode1PQ, Audio}) {
        Request request(raw, 2, 2);
        EXPECT_EQ(request.make(*reader, 12), Result::Done);
        EXPECT_EQ(request.make(*reader, 13, Body), Result::ModeNotServed);
        EXPECT_EQ(reader.sent(), Commands{});
        EXPECT_TRUE(request.isUntouched());
    }

    Request plain(Mode1, 2, 2);
    EXPECT_EQ(plain.make(*reader, 12), Result::Done);
    EXPECT_EQ(plain.make(*reader, 13, Body), Result::Done);
    EXPECT_EQ(reader.sent(), Commands{"28000000048000000200 < 4096"});
    EXPECT_EQ(plain.part(2048, 2048), pressedData(1153, 2048));
}

TEST(DiscRequests, NumberTheTrackInEveryQFrameAsTheDiscDoes)
{
    // The number that the disc gives each track of the layout. One disc begins with track 2, and the other lists a
    // track without sectors, which the layout leaves out.
    for (const auto& [disc, numbers] : {std::pair{pressedCd({{}, {}, {}}, 2), std::vector<int>{2, 3, 4}},
                                        {pressedCd({{}, {.length = 0}, {.pause = 0}}), {1, 3}}}) {
        SimulatedReader reader(DriveModel{}, disc);
        TDiscLayout layout{};
        ASSERT_EQ(reader->ReadDiscLayout(layout, kLayoutGaps | kLayoutGapsByRule), Result::Done);
        ASSERT_EQ(layout.TrackCount, numbers.size());
        for (int number = 1; number <= layout.TrackCount; ++number) {
            const std::uint8_t onDisc = toBcd(numbers[number - 1]);
            Request request(AudioPQ, 20, 2);
            request.track = reader->GetTrackInfo(number, 0).value();
            request.statuses = {{SectorStatus::Fill}, {SectorStatus::Regenerate}};
            request.make(*reader, 11);
            EXPECT_EQ(request.part(1, 1), Bytes{onDisc});
            EXPECT_EQ(request.part(17, 1), Bytes{onDisc});
            request.make(*reader, 16);
            EXPECT_EQ(request.subchannel(0)[1], onDisc);
            EXPECT_EQ(request.subchannel(1)[1], onDisc);
        }
    }

    // Of a pause that is read in part, the frames that are made up and those that are read carry the same number.
    SimulatedReader reader(DriveModel{}, pressedCd({{}, {}}, 2));
    TDiscLayout layout{};
    reader->ReadDiscLayout(layout, kLayoutGaps | kLayoutGapsByRule);
    Request request(AudioPQ, -80, 10);
    request.track = reader->GetTrackInfo(1, 0).value();
    ASSERT_EQ(request.make(*reader, 12), Result::Done);
    reader.target.clearLog();
    request.make(*reader, 13);
    EXPECT_EQ(reader.target.log(op::kReadCd).size(), 5U);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(request.subchannel(i)[1], 0x02) << i;
}

TEST_F(Requests, RefuseABufferWhoseSectorsAreTooSmallForTheMode)
{
    configure(1);
    Request request(AudioPW, 0, 2);
    request.record.SectorSize = 2352;
    EXPECT_EQ(request.make(*reader, 13, Body), Result::NotPossible);
    EXPECT_EQ(request.make(*reader, 13, PostGap), Result::NotPossible);
    EXPECT_EQ(request.make(*reader, 16), Result::NotPossible);
    EXPECT_TRUE(request.isUntouched());
}

TEST(StridedRequests, PutEachSectorAtTheHostsStrideAndRefuseOneTooShortForTheMode)
{
    // As much as a P-W block: audio read into a buffer for sectors with their sub-channel.
    constexpr std::size_t kRoom = 96;
    struct Case
    {
        const char* what;
        int code;
        TrackArea area;
        TSectorMode mode;
        int track;
        int position;
    };
    for (const Case& request : std::initializer_list<Case>{
             {"a track", 13, Body, Audio, 2, 0},
             {"a Form 2 track, with the spare field", 13, Body, Mode2Form2, 3, 0},
             {"a track with its sub-channel", 13, Body, AudioPQ, 2, 0},
             {"a pre-gap, the first sector made up", 13, PreGap, Mode2PW, 3, -76},
             {"a repair", 16, PreGap, AudioPQ, 2, 0},
         }) {
        SimulatedReader reader(DriveModel{}, pressedCd({{}, {}, {.type = SectorType::Form2}}));
        reader.configure({{"ReadAudio", 190U}, {"ReadDataMode2", 190U}});
        TDiscLayout layout{};
        ASSERT_EQ(reader->ReadDiscLayout(layout, kLayoutGaps | kLayoutGapsByRule), Result::Done);
        const auto make = [&](Request& made) {
            made.track = reader->GetTrackInfo(request.track, 0).value();
            made.statuses = {{SectorStatus::Fill}, {SectorStatus::Regenerate}, {SectorStatus::Present}};
            reader->SelectReadMode(request.mode);
            reader.sent();
            return made.make(*reader, request.code, request.area);
        };
        Request packed(request.mode, request.position, 3);
        ASSERT_EQ(make(packed), Result::Done) << request.what;
        const Commands commands = reader.sent();
        const std::size_t size = packed.size;
        ASSERT_NE(packed.part(0, size), packed.part(size, size)) << request.what;

        for (const std::size_t stride : {std::size_t{0}, size, size + kRoom}) {
            Request spread(request.mode, request.position, 3, stride);
            EXPECT_EQ(make(spread), Result::Done) << request.what << ' ' << stride;
            EXPECT_EQ(reader.sent(), commands) << request.what << ' ' << stride;
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(spread.part(i * spread.stride, size), packed.part(i * size, size))
                    << request.what << ' ' << stride << ' ' << i;
                EXPECT_EQ(spread.part(i * spread.stride + size, spread.stride - size),
                          Bytes(spread.stride - size, kUntouched))
                    << request.what << ' ' << stride << ' ' << i;
            }
        }

        Request tooShort(request.mode, request.position, 3, size - 1);
        EXPECT_EQ(make(tooShort), Result::NotPossible) << request.what;
        EXPECT_EQ(reader.sent(), Commands{}) << request.what;
        EXPECT_TRUE(tooShort.isUntouched()) << request.what;
    }
}

TEST_F(Requests, MakeUpAPostGapWithoutReading)
{
    configure(1);
    Request mode1(Mode1PQ, 400, 2);
    mode1.make(*reader, 13, PostGap);
    EXPECT_EQ(sectorFault(scrambled(mode1.sector(1)), 1551), "");
    EXPECT_EQ(typeOfSector(scrambled(mode1.sector(1))), SectorType::Mode1);
    EXPECT_EQ(mode1.subchannel(1), pq("41 12 01 000526 00 002251", 0x80));

    Request mode2(Mode2PW, 400, 1);
    mode2.make(*reader, 13, PostGap);
    Bytes sector = scrambled(mode2.sector(0));
    EXPECT_EQ(Bytes(&sector[12], &sector[24]), fromHex("00225002 00002000 00002000"));
    std::fill_n(&sector[12], 4, 0);
    EXPECT_TRUE(hasValidParity(sector));
    EXPECT_EQ(mode2.subchannel(0), pw("41 12 01 000525 00 002250", true));

    Request none(Mode1Raw, 400, 1);
    none.track.PostGap = 0;
    EXPECT_EQ(none.make(*reader, 13, PostGap), Result::Done);
    EXPECT_TRUE(none.isUntouched());
    EXPECT_EQ(reader.sent(), Commands{});
}

TEST_F(Requests, ReadAPreGapAsFarAsTheDriveCanAndMakeUpTheRest)
{
    reader.target.reply({op::kReadCd}, Bytes(2368, 0x33));
    Bytes asRead(16, 0x33);
    asRead[15] = 0x80;

    configure(1, 1);
    Request paused(AudioPQ, -74, 2);
    paused.make(*reader, 13);
    EXPECT_EQ(paused.sector(0), Bytes(2352, 0));
    EXPECT_EQ(paused.subchannel(0), pq("41 12 00 000073 00 001624", 0x80));
    EXPECT_EQ(paused.subchannel(1), asRead);
    EXPECT_EQ(reader.sent(), Commands{"BE0000000435000001F80200 < 2368"});

    // Without the pause, and for a drive that delivers binary numbers. The first read fails.
    configure(0);
    reader.target.fail(op::kReadCd, sense::kUnrecoveredReadError, 1);
    Request plain(AudioPQ, 1, 3);
    plain.make(*reader, 13);
    EXPECT_EQ(plain.subchannel(0), pq("41 0C 01 000001 00 001118", 0x80, "41 12 01 000001 00 001724"));
    EXPECT_EQ(plain.sector(1), Bytes(2352, 0));
    EXPECT_EQ(plain.sector(2), Bytes(2352, 0x33));
    EXPECT_EQ(reader.sent().size(), 2U);
}

TEST_F(Requests, SeekOutTheTimeOfTheLastFrameOfThePause)
{
    configure(1);
    reader.target.fail(op::kSeek, sense::kAddressOutOfRange, 1);
    reader.target.replyInTurn({op::kReadSubchannel}, {fromHex("0000000C 01100101 00000214 00000014"),
                                                      fromHex("0000000C 01100100 00000100 00000100"),
                                                      fromHex("0000000C 01100100 00000200 00000007")});
    Request request(Mode1PQ, -2, 2);
    request.track = {.Number = 1, .Start = -150, .PreGap = 150};
    request.make(*reader, 13);

    const std::vector<int> targets = seekTargets();
    EXPECT_THAT(targets, testing::ElementsAre(-10, -20, 53));
    EXPECT_EQ(request.subchannel(0), pq("01 01 00 000001 00 000173", 0x80));
    EXPECT_EQ(request.subchannel(1), pq("01 01 00 000007 00 000174", 0x80));
}

TEST_F(Requests, SeekOutThePauseOfTheFirstTrackByTheNumberThatTheDiscGivesIt)
{
    for (const std::string first : {"01", "02"}) {
        configure(1);
        reader.target.reply(fromHex("43000000000000032400"),
                            fromHex("0012" + first + first + " 0014" + first + "0000000000 0014AA0000000300"));
        TDiscLayout layout{};
        ASSERT_EQ(reader->ReadDiscLayout(layout, 0), Result::Done);
        reader->Settings().pauseSupport = false; // as the drive of the layout's read probe would have it
        reader.target.clearLog();

        reader.target.fail(op::kSeek, sense::kAddressOutOfRange, 1);
        reader.target.replyInTurn({op::kReadSubchannel}, {fromHex("0000000C 0110" + first + "01 00000214 00000014"),
                                                          fromHex("0000000C 0110" + first + "00 00000100 00000100"),
                                                          fromHex("0000000C 0110" + first + "00 00000200 00000007")});
        Request request(Mode1PQ, -2, 2);
        request.track = {.Number = 1, .Start = -150, .PreGap = 150};
        request.make(*reader, 13);
        EXPECT_THAT(seekTargets(), testing::ElementsAre(-10, -20, 53)) << first;
        EXPECT_EQ(request.subchannel(1), pq("01 " + first + " 00 000007 00 000174", 0x80)) << first;
    }
}

TEST_F(Requests, GiveUpSeekingThePauseAfterFiftyTriesAndCountItDownAsUsual)
{
    configure(1);
    reader.target.fail(op::kReadSubchannel, sense::kUnrecoveredReadError, 1);
    reader.target.reply({op::kReadSubchannel}, fromHex("0000000C 01100101 00000341 00000000"));
    Request request(Mode1PQ, -2, 2);
    request.track = {.Number = 1, .Start = -150, .PreGap = 150};
    request.make(*reader, 13);

    const std::vector<int> targets = seekTargets();
    ASSERT_EQ(targets.size(), 50U);
    EXPECT_THAT(std::vector(targets.begin(), targets.begin() + 4), testing::ElementsAre(-10, -9, -150, -149));
    EXPECT_EQ(targets.back(), -149);
    EXPECT_EQ(request.subchannel(1), pq("01 01 00 000000 00 000174", 0x80));
}

TEST_F(Requests, BuildThePreGapsSubchannelInTheDrivesCoding)
{
    configure(0);
    Request binary(AudioPQ, -20, 2);
    binary.make(*reader, 11);
    EXPECT_EQ(binary.part(16, 16), pq("41 0C 00 000013 00 000138", 0x80));
    EXPECT_EQ(binary.buffer[32], kUntouched);

    configure(1);
    Request bcd(Mode1PW, -20, 2);
    bcd.make(*reader, 11);
    EXPECT_EQ(bcd.part(96, 96), pw("41 12 00 000174 00 000001", true));
}

TEST_F(Requests, ReplaceMissingSectorsByUnreadableOrByEmptyOnes)
{
    const auto repaired = [&](TSectorMode mode) {
        auto request = std::make_unique<Request>(mode, 2000, 2);
        request->statuses = {{SectorStatus::Fill}, {SectorStatus::Regenerate}};
        if (mode == Mode2Raw)
            request->record.Track = nullptr; // only a sub-channel needs it
        EXPECT_EQ(request->make(*reader, 16), Result::Done);
        return request;
    };

    const auto raw = repaired(Mode2Raw);
    EXPECT_EQ(raw->part(0, 18), fromHex("00FFFFFFFFFFFFFFFFFFFF00 00285002 5555"));
    EXPECT_EQ(typeOfSector(raw->sector(1)), SectorType::Form1);
    EXPECT_EQ(sectorFault(raw->sector(1), 2001), "");

    const auto audio = repaired(AudioPQ);
    EXPECT_EQ(audio->sector(0), Bytes(2352, 0));
    EXPECT_EQ(audio->subchannel(0), pq("41 12 01 004400 00 002850", 0));

    const auto data = repaired(Mode1PW);
    EXPECT_NE(sectorFault(scrambled(data->sector(0)), 2000), "");
    EXPECT_EQ(sectorFault(scrambled(data->sector(1)), 2001), "");
    EXPECT_EQ(data->subchannel(1), pw("41 12 01 001126 00 002851", false));
}

TEST_F(Requests, RepairOnlyADamagedPosition)
{
    struct Case
    {
        const char* what;
        std::uint32_t bcd;
        std::uint32_t flags;
        Bytes read;
        Bytes repaired;
    };
    const char* const good = "41 12 02 001025 00 003050";
    const char* const rebuilt = "41 12 02 000250 00 002000";
    for (const Case& repair : std::initializer_list<Case>{
             {"sound", 1, 0, pq(good, 0x80), pq(good, 0x80)},
             {"sound, in binary", 0, 0, pq("41 0C 02 000A19 00 001E32", 0, good), pq(good, 0)},
             {"damaged", 1, 0, fromHex("41 12 02 001025 00 003050 0000 010203 80"), pq(rebuilt, 0x80)},
             {"damaged, at index 12", 1, 0, fromHex("41 12 12 001025 00 003050 0000 010203 80"),
              pq("41 12 12 000250 00 002000", 0x80)},
             {"damaged, at index 12 in binary", 0, 0, fromHex("41 0C 0C 000A19 00 001E32 0000 010203 80"),
              pq("41 12 12 000250 00 002000", 0x80)},
             {"damaged, CRC kept", 1, kKeepQCrc, pq("41 99 02 001025 00 003050", 0, good), pq(rebuilt, 0, good)},
             {"no known kind", 1, 0, pq("45 00 09 000000 00 000000", 0), pq("41 12 01 000250 00 002000", 0)},
             {"a catalogue number", 1, 0, Bytes(16, 0x42), Bytes(16, 0x42)},
             {"an ISRC", 0, 0, Bytes(16, 0x43), Bytes(16, 0x43)},
         }) {
        configure(repair.bcd);
        Request request(Mode1PQ, 200, 1);
        request.record.Flags = repair.flags;
        request.setSubchannel(0, repair.read);
        request.make(*reader, 16);
        EXPECT_EQ(request.subchannel(0), repair.repaired) << repair.what;
        EXPECT_EQ(request.sector(0), Bytes(2352, kUntouched));
    }
}

TEST_F(Requests, RepairTheQOfASubchannelAndKeepItsOtherChannels)
{
    const auto withOtherChannels = [](Bytes symbols) {
        for (std::uint8_t& symbol : symbols)
            symbol |= 0x95;
        return symbols;
    };
    Request request(AudioPW, -10, 2);
    request.setSubchannel(0, withOtherChannels(pw("01 12 00 000010 00 001715", false)));
    request.setSubchannel(1, withOtherChannels(Bytes(96)));
    request.make(*reader, 16);
    EXPECT_EQ(request.subchannel(0), withOtherChannels(pw("01 12 00 000010 00 001715", false)));
    EXPECT_EQ(request.subchannel(1), withOtherChannels(pw("41 12 00 000008 00 001716", false)));
}

} // namespace
} // namespace drive
