#include "tests/support/drive/SimulatedDrive.h"

#include <gtest/gtest.h>

// The library's tests mean only as much as the simulated drive is strict. These make sure that it is.

namespace support {
namespace {

struct Step
{
    std::string_view cdb;
    Direction direction = Direction::None;
    Bytes data{};
};

std::optional<Sense> run(Target& target, Step step)
{
    const Bytes cdb = fromHex(step.cdb);
    return target.execute({cdb, step.direction, step.data});
}

Step reading(std::string_view cdb, std::size_t size)
{
    return {cdb, Direction::In, Bytes(size)};
}

Step writing(std::string_view cdb, Bytes data)
{
    return {cdb, Direction::Out, std::move(data)};
}

/// Selects a write parameters page whose bytes from 2 on begin with `fields`.
Step writeParameters(std::string_view fields)
{
    Bytes list = fromHex("00 00 00 00 00 00 00 00 05 32");
    append(list, fromHex(fields));
    list.resize(60);
    return writing("55 10 00 00 00 00 00 00 3C 00", list);
}

Step writeFirstSector()
{
    return writing("2A 00 00 00 00 00 00 00 01 00", Bytes(2048));
}

Step flush()
{
    return {"35 00 00 00 00 00 00 00 00 00"};
}

/// One audio track from the given start to 00:06:00.
Step cueSheet(std::string_view start)
{
    return writing("5D 00 00 00 00 00 00 00 20 00",
                   fromHex("01 00 00 01 00 00 00 00  01 01 00 00 00" + std::string(start) +
                           "01 01 01 00 00 00 02 00  01 AA 01 01 00 00 06 00"));
}

TEST(SimulatedDrive, RefusesTheLastStepOfEachWrongSequence)
{
    using namespace sense;
    const Medium cdR = blankMedium(Profile::CdR);
    const Step sessionAtOnce = writeParameters("02 00 00");
    const struct
    {
        const char* what;
        Medium medium;
        std::vector<Step> steps;
        Sense sense;
    } cases[] = {
        {"unknown command", cdR, {{"C7 00 00 00 00 00"}}, kInvalidOpcode},
        {"reserved bit", cdR, {{"00 00 01 00 00 00"}}, kInvalidFieldInCdb},
        {"short CDB", mixedDisc(), {reading("28 00 00 00 00 00", 0)}, kInvalidFieldInCdb},
        {"wrong direction", cdR, {writing("12 00 00 00 24 00", Bytes(36))}, kDataPhaseError},
        {"wrong allocation", cdR, {reading("12 00 00 00 24 00", 32)}, kDataPhaseError},
        {"wrong sector size", mixedDisc(), {reading("BE 00 00 00 00 00 00 00 01 F8 00 00", 2048)}, kDataPhaseError},
        {"audio as data", audioDisc(), {reading("28 00 00 00 00 00 00 00 01 00", 2048)}, kIllegalModeForTrack},
        {"in the lead-out", mixedDisc(), {reading("28 00 00 00 06 BD 00 00 01 00", 2048)}, kAddressOutOfRange},
        {"pressed disc", mixedDisc(), {writeFirstSector()}, kCannotWriteMedium},
        {"written twice", cdR, {writeFirstSector(), writeFirstSector()}, kInvalidAddressForWrite},
        {"block not as in the page", cdR, {writeParameters("01 04 0B"), writeFirstSector()}, kDataPhaseError},
        {"no cue sheet", cdR, {sessionAtOnce, writeFirstSector()}, kCommandSequenceError},
        {"short first pause", cdR, {sessionAtOnce, cueSheet("00 01 00")}, kInvalidFieldInParameters},
        {"pause left out", cdR, {sessionAtOnce, cueSheet("00 00 00"), writeFirstSector()}, kInvalidAddressForWrite},
        {"no raw lead-in", cdR, {writeParameters("03 00 01"), writeFirstSector()}, kInvalidAddressForWrite},
        {"no reservation", blankMedium(Profile::DvdR), {sessionAtOnce, writeFirstSector()}, kCommandSequenceError},
        {"not formatted", blankMedium(Profile::DvdPlusRw), {writeFirstSector()}, kMediumNotFormatted},
        {"part of a block", formattedMedium(Profile::DvdRwOverwrite), {writeFirstSector()}, kInvalidAddressForWrite},
        {"open track",
         blankMedium(Profile::DvdPlusR),
         {writeFirstSector(), {"5B 00 02 00 00 00 00 00 00 00"}},
         kIncompleteTrackInSession},
    };
    for (const auto& c : cases) {
        SimulatedDrive drive(recorderModel(), c.medium);
        for (const Step& step : std::span(c.steps).first(c.steps.size() - 1))
            EXPECT_EQ(run(drive, step), std::nullopt) << c.what;
        EXPECT_EQ(run(drive, c.steps.back()), c.sense) << c.what;
    }
}

TEST(SimulatedDrive, MakesNoSessionOfOneThatEndsEarly)
{
    SimulatedDrive drive(recorderModel(), blankMedium(Profile::CdR));
    for (const Step& step : {writeParameters("02 00 00"), cueSheet("00 00 00"),
                             writing("2A 00 FF FF FF 6A 00 01 C1 00", Bytes(449 * kSectorBytes)), flush()})
        ASSERT_EQ(run(drive, step), std::nullopt);

    EXPECT_TRUE(drive.medium().sessions.empty());
    EXPECT_TRUE(drive.medium().tracks.at(0).isDamaged);
}

TEST(SimulatedDrive, HonoursTheTestWriteFlagOnlyOnMediaThatHaveIt)
{
    for (const Profile profile : {Profile::CdR, Profile::DvdPlusR}) {
        SimulatedDrive drive(recorderModel(), blankMedium(profile));
        for (const Step& step : {writeParameters("11 04 08"), writeFirstSector(), flush()})
            ASSERT_EQ(run(drive, step), std::nullopt);
        EXPECT_EQ(drive.medium().isBlank(), profile == Profile::CdR);
    }
}

} // namespace
} // namespace support
