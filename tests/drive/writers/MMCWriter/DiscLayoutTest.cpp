#include "tests/support/drive/library/RecorderRig.h"

#include <gmock/gmock.h>

namespace {

using namespace drive;
using namespace support;

constexpr int kCapacity = 100000;

/// The record's main fields, then start+length of each track.
std::string describe(const RecorderRig& rig)
{
    const TDiscLayout layout = rig.layout();
    std::ostringstream text;
    text << "state " << +layout.DiscStatus << '/' << layout.FormatState << (layout.Erasable ? " erasable" : "")
         << ", sessions " << +layout.SessionCount << ", capacity " << layout.Capacity << '/' << layout.TotalCapacity
         << ", free " << layout.FreeBlocks << " at " << layout.NextWritable << ':';
    for (int number = 1; number <= layout.TrackCount; ++number)
        text << ' ' << rig.track(number).Start << '+' << rig.track(number).Length;
    return text.str();
}

/// Makes a medium from a recipe: 't' adds a track of 320 sectors and 'o' one that stays open; 's' closes the session
/// and 'c' the disc; 'f' formats it all; 'v' writes sector 16.
Medium made(Profile profile, std::string_view recipe)
{
    Medium medium{.profile = profile, .capacity = kCapacity, .leadInStart = -450};
    for (const char step : recipe) {
        const int start = medium.nextTrackStart();
        if (step == 't' || step == 'o')
            medium.addTrack({.pauseStart = start, .start = start, .end = start + 320, .isOpen = step == 'o'});
        else if (step == 's' || step == 'c')
            medium.closeSession(0, step == 's');
        else if (step == 'f')
            medium.format(kCapacity);
        else
            medium.frames[16] = {SectorType::Mode1, Bytes(2048, 1)};
    }
    return medium;
}

Medium dvdPlusRw(BackgroundFormat progress, std::string_view recipe)
{
    Medium medium = made(Profile::DvdPlusRw, recipe);
    medium.backgroundFormat = progress;
    return medium;
}

TEST(RecorderLayout, DescribesBlankOpenAndClosedMediaOfEveryKind)
{
    using enum Profile;
    // clang-format off
    const std::pair<Medium, const char*> cases[] = {
        {made(CdR, ""),       "state 0/0, sessions 1, capacity 100000/100000, free 100000 at 0:"},
        {made(CdRw, "tt"),    "state 5/0 erasable, sessions 1, capacity 100000/100000, free 99060 at 940: 0+470 470+470"},
        {made(CdR, "ts"),     "state 1/0, sessions 2, capacity 100000/100000, free 88280 at 11720: 0+320"},
        {made(CdR, "tststs"), "state 1/0, sessions 4, capacity 100000/100000, free 73840 at 26160: 0+470 11720+470 18940+320"},
        {made(CdRw, "tstc"),  "state 2/0 erasable, sessions 2, capacity 12040/0, free 0 at 0: 0+470 11720+320"},
        {audioDisc(),         "state 2/0, sessions 1, capacity 1725/0, free 0 at 0: 0+750 750+450 1200+525"},
        {pressedDvd(),        "state 2/0 erasable, sessions 1, capacity 4096/0, free 0 at 0: 0+4096"},
        {made(DvdRam, "f"),   "state 0/0 erasable, sessions 1, capacity 100000/100000, free 100000 at 0:"},
        {made(DvdRam, "fv"),  "state 1/0 erasable, sessions 1, capacity 100000/100000, free 0 at 0: 0+100000"},
        {made(DvdR, ""),      "state 0/0, sessions 1, capacity 100000/0, free 100000 at 0:"},
        {made(DvdR, "o"),     "state 5/0, sessions 1, capacity 100000/0, free 99680 at 320: 0+320"},
        {made(DvdR, "tt"),    "state 5/0, sessions 1, capacity 100000/0, free 99360 at 640: 0+320 320+320"},
        {made(DvdR, "ttc"),   "state 2/0, sessions 1, capacity 640/0, free 0 at 0: 0+320 320+320"},
        {made(DvdRw, ""),     "state 0/0 erasable, sessions 1, capacity 0/100000, free 100000 at 0:"},
        {made(DvdRw, "to"),   "state 5/1 erasable, sessions 1, capacity 320/100000, free 99360 at 640: 0+320 320+99680"},
        {made(DvdRw, "tc"),   "state 2/3 erasable, sessions 1, capacity 320/100000, free 0 at 0: 0+320"},
        {made(DvdRwOverwrite, "ov"),  "state 5/16 erasable, sessions 1, capacity 100000/100000, free 0 at 320: 0+320"},
        {made(DvdRwOverwrite, "tcv"), "state 1/17 erasable, sessions 1, capacity 100000/100000, free 0 at 0: 0+320"},
        {made(DvdRwOverwrite, "f"),   "state 0/18 erasable, sessions 1, capacity 0/100000, free 100000 at 0:"},
        {made(DvdPlusR, ""),    "state 0/0, sessions 1, capacity 100000/100000, free 100000 at 0:"},
        {made(DvdPlusR, "to"),  "state 5/0, sessions 1, capacity 100000/100000, free 99360 at 640: 0+320 320+99680"},
        {made(DvdPlusR, "ts"),  "state 1/0, sessions 2, capacity 100000/100000, free 97632 at 2368: 0+320"},
        {made(DvdPlusR, "ttc"), "state 14/0, sessions 1, capacity 640/2295104, free 0 at 0: 0+320 320+320"},
        {dvdPlusRw(BackgroundFormat::None, ""),
         "state 0/0 erasable, sessions 1, capacity 2295104/2295104, free 2295104 at 0:"},
        {dvdPlusRw(BackgroundFormat::Stopped, "fv"),
         "state 1/0 erasable, sessions 1, capacity 100000/2295104, free 2195104 at 0: 0+100000"},
        {dvdPlusRw(BackgroundFormat::Stopped, "f"),
         "state 0/0 erasable, sessions 1, capacity 100000/2295104, free 100000 at 0:"},
        {dvdPlusRw(BackgroundFormat::Complete, "fv"),
         "state 1/0 erasable, sessions 1, capacity 2295104/2295104, free 0 at 0: 0+2295104"},
        {dvdPlusRw(BackgroundFormat::Complete, "f"),
         "state 0/0 erasable, sessions 1, capacity 2295104/2295104, free 2295104 at 0:"},
    };
    // clang-format on
    for (const auto& [medium, expected] : cases)
        EXPECT_EQ(describe(RecorderRig(medium)), expected) << "profile " << static_cast<int>(medium.profile);
}

TEST(RecorderLayout, CountsAsFreeOnlyWhatADvdRwInRestrictedOverwriteTakes)
{
    // A disc that can still grow is written only within its formatted part.
    for (const int formatted : {1024, 4096}) {
        Medium medium = blankMedium(Profile::DvdRwOverwrite);
        medium.capacity = 4096;
        medium.format(formatted);
        RecorderRig rig(medium);
        const TDiscLayout layout = rig.layout();
        EXPECT_EQ(layout.FormatState, formatted < medium.capacity ? 17 : 18);
        EXPECT_EQ(layout.FreeBlocks, formatted);
        EXPECT_EQ(burn(*rig, CueSheet(dvdPlan(layout.FreeBlocks)), WriteMode::Overwrite), std::nullopt);
    }
}

TEST(RecorderLayout, ShowsTheFirstTrackAndTheLastTwoSessionsOfADvdR)
{
    EXPECT_THAT(describe(RecorderRig(made(Profile::DvdR, "tstststc"))),
                testing::EndsWith(": 0+4736 4736+2368 7104+320"));
}

TEST(RecorderLayout, TellsTheKindCodesAndStateOfEachTrackOfAnOpenCd)
{
    Medium medium = made(Profile::CdR, "tto");
    medium.catalogue = "0123456789012";
    medium.tracks[0].type = SectorType::Audio;
    medium.tracks[0].control = 0;
    medium.tracks[0].isrc = "ZZAB10700001";
    medium.tracks[1].type = SectorType::Form1;
    medium.tracks[2].isDamaged = true;
    const RecorderRig rig(medium);
    TReaderCaps caps{};
    rig->GetCapabilities(&caps);

    const TDiscLayout layout = rig.layout(kLayoutUpc | kLayoutIsrc);
    EXPECT_EQ(std::string(layout.Upc.data(), layout.UpcValid ? 13 : 0), "0123456789012");
    EXPECT_EQ(std::string(rig.track(1).Isrc.data(), rig.track(1).IsrcValid ? 12 : 0), "ZZAB10700001");
    const auto facts = [&](int number) {
        const TTrackEntry track = rig.track(number);
        return std::tuple(track.Kind, +track.Control, +track.Status);
    };
    EXPECT_EQ(facts(1), std::tuple(TrackKind::Audio, 0, 0));
    EXPECT_EQ(facts(2), std::tuple(TrackKind::Mode2Mixed, 4, 0));
    EXPECT_EQ(facts(3), std::tuple(TrackKind::Mode1, 4, 8));
}

TEST(RecorderLayout, ShowsAReservedTrackAsBlankAndAPacketTracksSizeAsTheNextAddress)
{
    RecorderRig rig(made(Profile::CdR, "tto"));
    rig.port.reply(fromHex("51"), fromHex("0020 05 01 01 01 03 00 00"));
    const auto track = [&](std::uint8_t number, std::string_view reply) {
        rig.port.reply({op::kReadTrackInformation, 1, 0, 0, 0, number}, fromHex(reply));
    };
    track(1, "001A 01 01 00 04 01 00 00000000 00000000 00000000 00000000 00000200");
    track(2, "001A 02 01 00 07 21 00 00000200 00000000 00000000 00000000 00000400");
    track(3, "001A 03 01 00 04 C0 00 00000600 00000000 00000000 00000000 00000000");
    rig.port.handle({op::kReadTrackInformation, 1, 0, 0, 0, 0xFF},
                    [](const Command&) { throw Refusal{sense::kInvalidFieldInCdb}; });

    const TDiscLayout layout = rig.layout();
    EXPECT_EQ(layout.TrackCount, 3);
    EXPECT_EQ(layout.NextWritable, 0x400);
    const auto facts = [&](int number) {
        const TTrackEntry entry = rig.track(number);
        return std::tuple(entry.Kind, +entry.Control, +entry.Status, entry.Start, entry.Length, entry.PreGap,
                          entry.PostGap);
    };
    EXPECT_EQ(facts(2), std::tuple(TrackKind::Mode1, 7, 16, 0x200, 0x400, -1, -1));
    EXPECT_EQ(facts(3), std::tuple(TrackKind::None, 4, 2, 0x600, 0, 150, 0));
}

TEST(RecorderLayout, DeterminesGapsOnceForEachMediumAndSelectsTrackAtOnceOnRequest)
{
    RecorderRig rig(std::nullopt);
    rig.drive.insert(made(Profile::CdR, "tt"));
    rig.layout(kLayoutGaps | kLayoutGapsByRule | kLayoutTrackAtOnce);
    EXPECT_EQ(rig.track(2).PreGap, 150);
    EXPECT_EQ(toHex(rig.lastWriteParameters(), 2, 3), "01 C0 00");

    rig.layout(kLayoutGaps | kLayoutGapsByRule);
    EXPECT_EQ(rig.track(2).PreGap, kGapUnknown);
}

TEST(RecorderLayout, PutInOrderHasTheGapsByRuleThatItAlwaysHad)
{
    // A pressed disc has the reader's layout, whose tracks the rules take to be in one session once it is in order. The
    // layout of a closed CD-R counts its sessions from the disc, and the rules have always seen them.
    Medium closed = twoSessionDisc();
    closed.profile = Profile::CdR;
    closed.isComplete = true;
    using Gaps = std::array<int, 4>; // start, pre-gap, length and post-gap
    for (const auto& [medium, second, third] :
         {std::tuple{twoSessionDisc(), Gaps{750, 0, 375, 0}, Gaps{12375, 225, 450, 150}},
          {closed, Gaps{750, 0, 300, 150}, Gaps{12450, 150, 450, 150}}}) {
        const RecorderRig rig(medium);
        TDiscLayout layout = rig.layout();
        rig->NormalizeDiscLayout(&layout);
        EXPECT_EQ(layout.SessionCount, 2);
        TTrackEntry track{};
        for (int number = 1; number <= layout.TrackCount; ++number)
            rig->GetTrackInfo(static_cast<std::uint8_t>(number), &track, kLayoutGaps | kLayoutGapsByRule);
        const auto gaps = [&](int number) {
            track = rig.track(number);
            return Gaps{track.Start, track.PreGap, track.Length, track.PostGap};
        };
        EXPECT_EQ(gaps(2), second) << static_cast<int>(medium.profile);
        EXPECT_EQ(gaps(3), third) << static_cast<int>(medium.profile);
        EXPECT_EQ(track.Session, 2);
    }
}

TEST(RecorderLayout, CorrectsAnUnderstatedLeadOutAndThenOffersOnlyWholeDiscs)
{
    for (const Profile profile : {Profile::CdR, Profile::DdcdR}) {
        Medium medium = quickBlank(profile);
        medium.capacity = 11 * 4500 + 75 + 48 - 150;
        const RecorderRig rig(medium);
        EXPECT_EQ(rig.layout().Capacity, 91 * 4500 + 75 + 48 - 150);
        EXPECT_EQ(rig.layout().LastLeadIn, 0x00633800);
        const TDriverCaps caps = rig.caps();
        EXPECT_EQ(caps.Tao.Supported, profile == Profile::DdcdR);
        EXPECT_EQ(caps.Sao.Supported, profile == Profile::DdcdR);
        EXPECT_TRUE(caps.Dao.Supported);
    }
}

TEST(RecorderLayout, NeverTakesADiscThatCouldNotBeAskedForAnEmptyOne)
{
    const std::tuple<Medium, std::uint8_t, Result> cases[] = {
        {made(Profile::CdR, "ts"), op::kReadDiscInformation, Result::DeviceError},
        {made(Profile::DvdR, "tc"), op::kReadDiscInformation, Result::DeviceError},
        {made(Profile::DvdPlusR, "tc"), op::kReadDiscInformation, Result::DeviceError},
        {formattedMedium(Profile::DvdPlusRw), op::kReadDiscInformation, Result::DeviceError},
        {made(Profile::DvdRw, "tc"), op::kReadDiscInformation, Result::NotReady},
        {made(Profile::DvdRw, "tc"), op::kReadFormatCapacities, Result::NotReady},
        {made(Profile::CdR, "tc"), op::kReadToc, Result::DeviceError},
        {audioDisc(), op::kReadToc, Result::DeviceError},
        {audioDisc(), op::kTestUnitReady, Result::NotReady},
    };
    for (const auto& [medium, failing, expected] : cases) {
        RecorderRig rig(medium);
        rig.port.fail(failing, sense::kUnrecoveredReadError);
        TDiscLayout layout{};
        EXPECT_EQ(rig->ReadDiscLayout(&layout, 0), expected) << static_cast<int>(medium.profile) << ", " << +failing;
    }
}

TEST(RecorderLayout, BoundsTheTrackCountsThatADriveReports)
{
    for (const Profile profile : {Profile::CdR, Profile::DvdR, Profile::DvdRw, Profile::DvdPlusR}) {
        RecorderRig rig(made(profile, "tt"));
        rig.port.reply({op::kReadTrackInformation}, fromHex("0000 01 01 00 04 01 01 00000000 00000010 00000010"));
        rig.port.reply({op::kReadDiscInformation}, fromHex("0020 05 01 01 01 FF 00 00 00 00 FF"));
        EXPECT_EQ(rig.layout().TrackCount, 99) << static_cast<int>(profile);
        rig.port.reply({op::kReadDiscInformation}, fromHex("0020 05 C8 01 01 00"));
        EXPECT_EQ(rig.layout().TrackCount, 0) << static_cast<int>(profile);
    }
}

} // namespace
