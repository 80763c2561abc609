#include "tests/drive/device/ReaderRig.h"

namespace drive {
namespace {

using namespace support;

TSectorMode mode(int number)
{
    return static_cast<TSectorMode>(number);
}

TEST(ReadCd, AsksForThePartsAndSizeOfEveryMode)
{
    // By mode: the selection and sub-channel bytes, and the size of a sector.
    const std::vector<std::pair<const char*, int>> expected{
        {"1000", 2048}, {"3000", 2052}, {"1800", 2336}, {"3800", 2340}, {"1000", 2048}, {"5000", 2056}, {"7000", 2060},
        {"5800", 2336}, {"7800", 2340}, {"1000", 2328}, {nullptr, 0},   {nullptr, 0},   {nullptr, 0},   {"5800", 2336},
        {"1000", 2336}, {"3000", 2340}, {"F800", 2352}, {"F800", 2352}, {"F802", 2368}, {"F804", 2448}, {"F801", 2448},
        {"F800", 2352}, {"F802", 2368}, {"F804", 2448}, {"F802", 2368}, {"F804", 2448}, {nullptr, 0}};

    ScriptedReader reader;
    for (std::size_t number = 0; number < expected.size(); ++number) {
        const auto [bytes, size] = expected[number];
        Bytes buffer(2 * size);
        EXPECT_EQ(reader->ReadSectors(ReadRoutine::ReadSectorsCD, -75, 2, mode(number), buffer),
                  bytes ? Result::Done : Result::ModeNotServed);
        EXPECT_EQ(reader.sent(),
                  bytes ? Commands{"BE00FFFFFFB5000002" + std::string(bytes) + "00 < " + std::to_string(2 * size)}
                        : Commands{})
            << number;
    }
}

TEST(ReadRoutines, SendTheirOwnCommandAndScrambleWhatTheDriveHasDescrambled)
{
    struct Case
    {
        ReadRoutine routine;
        int mode;
        const char* command;
        bool scrambles;
    };
    ScriptedReader reader;
    for (const Case& read : std::initializer_list<Case>{
             {ReadRoutine::ReadSectors6, 0, "080102030200 < 4096", false},
             {ReadRoutine::ReadSectors6, 22, "080102030200 < 4736", true},
             {ReadRoutine::ReadSectorsDefault, 16, "28000001020300000200 < 4704", false},
             {ReadRoutine::ReadSectors10, 23, "28000001020300000200 < 4896", true},
             {ReadRoutine::ReadSectorsCD, 24, "BE0000010203000002F80200 < 4736", true},
             {ReadRoutine::ReadSectorsCD, 18, "BE0000010203000002F80200 < 4736", false},
             {ReadRoutine::ReadSectorsD4, 17, "D40000010203000000020000 < 4704", false},
             {ReadRoutine::ReadSectorsD8Or10, 17, "D80000010203000000020000 < 4704", false},
             {ReadRoutine::ReadSectorsD8Or10, 22, "D80000010203000000020100 < 4736", false},
             {ReadRoutine::ReadSectorsD8Or10, 20, "D80000010203000000020200 < 4896", false},
             {ReadRoutine::ReadSectorsD8Or10, 21, "28000001020300000200 < 4704", false},
         }) {
        const Bytes zeros(*ReadSizeOf(mode(read.mode)));
        Bytes expected = read.scrambles ? scrambled(zeros) : zeros;
        append(expected, Bytes(expected));

        Bytes buffer(expected.size(), 0xEE);
        EXPECT_EQ(reader->ReadSectors(read.routine, 0x10203, 2, mode(read.mode), buffer), Result::Done);
        EXPECT_EQ(reader.sent(), Commands{read.command});
        EXPECT_TRUE(buffer == expected) << read.command;
    }

    Bytes buffer(2352);
    EXPECT_EQ(reader->ReadSectors(ReadRoutine::ReadSectorsD4, 0, 1, TSectorMode::Mode1Raw, buffer),
              Result::ModeNotServed);
    EXPECT_EQ(reader->ReadSectors(0, 1, TSectorMode::Mode1, buffer), Result::ModeNotServed) << "none is selected";
    EXPECT_EQ(reader.sent(), Commands{});

    reader.target.fail(op::kRead10, sense::kUnrecoveredReadError);
    EXPECT_EQ(reader->ReadSectors(ReadRoutine::ReadSectors10, 0, 1, TSectorMode::Mode1, buffer), Result::DeviceError);
}

TEST(ReadRoutines, AskForNoMoreSectorsThanTheirCommandCanCount)
{
    struct Case
    {
        ReadRoutine routine;
        std::size_t most;
        const char* command;
    };
    // A DVD drive hands over what it was asked for, ends the transfer short and reports success.
    SimulatedReader reader(DriveModel{}, pressedDvd(70000));
    reader->DetectMediaType();
    reader.sent();

    Bytes buffer(65536 * kUserBytes);
    for (const Case& read : std::initializer_list<Case>{
             {ReadRoutine::ReadSectors6, 256, "080000100000 < 524288"}, // its count 0 stands for 256
             {ReadRoutine::ReadSectors10, 65535, "28000000001000FFFF00 < 134215680"},
         }) {
        EXPECT_EQ(reader->ReadSectors(read.routine, 16, read.most, TSectorMode::Mode1, buffer), Result::Done);
        EXPECT_EQ(reader.sent(), Commands{read.command});
        const auto last = buffer.begin() + static_cast<std::ptrdiff_t>((read.most - 1) * kUserBytes);
        EXPECT_TRUE(Bytes(last, last + kUserBytes) == pressedData(15 + static_cast<int>(read.most), kUserBytes));

        EXPECT_EQ(reader->ReadSectors(read.routine, 16, read.most + 1, TSectorMode::Mode1, buffer),
                  Result::NotPossible);
        EXPECT_EQ(reader.sent(), Commands{});
    }
    EXPECT_EQ(reader->ReadSectors(ReadRoutine::ReadSectors6, 16, 0, TSectorMode::Mode1, buffer), Result::NotPossible)
        << "READ(6) cannot ask for no sectors";
    EXPECT_EQ(reader.sent(), Commands{});

    ScriptedReader cd;
    EXPECT_EQ(cd->ReadSectors(ReadRoutine::ReadSectorsCD, 16, 65535, TSectorMode::Mode1, buffer), Result::Done);
    EXPECT_EQ(cd.sent(), Commands{"BE000000001000FFFF100000 < 134215680"});
    EXPECT_EQ(cd->ReadSectors(ReadRoutine::ReadSectorsCD, 16, 65536, TSectorMode::Mode1, buffer), Result::NotPossible);
    EXPECT_EQ(cd.sent(), Commands{});
}

TEST(ReadRoutines, ReadFromADvdOnlyTheModesThatAreUserDataAlone)
{
    SimulatedReader reader(DriveModel{}, pressedDvd());
    reader->DetectMediaType();
    reader.sent();

    Bytes pressed = pressedData(16, 2048);
    append(pressed, pressedData(17, 2048));
    for (int number = 0; number <= 25; ++number) {
        const auto size = ReadSizeOf(mode(number));
        if (!size)
            continue;
        const bool served = *size == 2048;
        Bytes buffer(2 * *size, 0xEE);
        ASSERT_TRUE(reader->SelectReadMode(mode(number)));
        EXPECT_EQ(reader->ReadSectors(16, 2, mode(number), buffer), served ? Result::Done : Result::ModeNotServed)
            << number;
        EXPECT_EQ(reader.sent(), served ? Commands{"28000000001000000200 < 4096"} : Commands{}) << number;
        EXPECT_TRUE(buffer == (served ? pressed : Bytes(buffer.size(), 0xEE))) << number;
    }

    // The other routines that send a plain READ draw the same line.
    Bytes buffer(2352);
    EXPECT_EQ(reader->ReadSectors(ReadRoutine::ReadSectors6, 16, 1, TSectorMode::Mode1Raw, buffer),
              Result::ModeNotServed);
    EXPECT_EQ(reader->ReadSectors(ReadRoutine::ReadSectorsD8Or10, 16, 1, TSectorMode::Mode2Raw, buffer),
              Result::ModeNotServed);
    EXPECT_EQ(reader.sent(), Commands{});
    EXPECT_EQ(reader->ReadSectors(ReadRoutine::ReadSectors6, 16, 1, TSectorMode::Mode2Form1, buffer), Result::Done);
    EXPECT_EQ(reader.sent(), Commands{"080000100100 < 2048"});
}

TEST(SelectReadMode, SetsTheBlockLengthForThePlainReadCommands)
{
    ScriptedReader reader;
    reader.configure(
        {{"ReadDataMode1", 40U}, {"ReadDataMode2", 8U}, {"ReadAudio", 40U}, {"Mode2Flags", 0x181U}, {"CDDAFlags", 4U}});
    reader.target.fail(op::kModeSelect6, sense::kInvalidFieldInParameters);

    struct Case
    {
        int mode;
        bool selected;
        Commands descriptors;
    };
    for (const Case& select : std::initializer_list<Case>{
             {0, true, {"0000000000000800", "8200000000000800"}},
             {16, false, {"0000000000000930", "8200000000000930"}},
             {4, false, {"0000000000000800", "8200000000000800"}},
             {9, false, {"0000000000000918", "8200000000000918"}},
             {15, false, {"8100000000000924"}},
             {17, false, {"0400000000000930"}},
             {10, false, {}},
             {18, false, {}},
             {23, false, {}},
         }) {
        Commands expected;
        for (const std::string& descriptor : select.descriptors)
            expected.push_back("151000000C00 > 00000008" + descriptor);
        EXPECT_EQ(reader->SelectReadMode(mode(select.mode)), select.selected) << select.mode;
        EXPECT_EQ(reader.sent(), expected) << select.mode;
    }

    EXPECT_TRUE(reader->TestBlockLengthSelect());
    reader.sent();
    EXPECT_TRUE(reader->SelectReadMode(TSectorMode::Mode2Raw));
    EXPECT_EQ(reader->CurrentRoutine(), ReadRoutine::ReadSectors6);
    EXPECT_EQ(reader.sent(), Commands{});
}

TEST(SelectReadMode, NeedsReadCdForASubchannelAndAProbedRoutineForAudio)
{
    const auto selectable = [](TCDRomDevice& reader) {
        std::uint32_t modes = 0;
        for (int number = 0; number < 32; ++number)
            modes |= reader.SelectReadMode(mode(number)) ? 1U << number : 0;
        return modes;
    };

    SimulatedReader reader(DriveModel{}, pressedDvd());
    EXPECT_EQ(selectable(*reader), 0x021FFFFU);
    reader.configure({{"ReadDataMode1", 190U}, {"ReadDataMode2", 216U}, {"ReadAudio", 190U}});
    EXPECT_EQ(selectable(*reader), 0x0EFFFFFU);

    reader->DetectMediaType();
    EXPECT_EQ(selectable(*reader), 0xFFFFFFFFU);
    EXPECT_EQ(reader->CurrentRoutine(), ReadRoutine::ReadSectors10);
}

} // namespace
} // namespace drive
