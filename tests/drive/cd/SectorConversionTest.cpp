#include "drive/cd/SectorConversion.h"

#include "tests/support/drive/Medium.h"

#include <gmock/gmock.h>

namespace drive {
namespace {

using enum TSectorMode;
using support::Bytes;
using support::ByteView;
using support::encodeSector;
using support::pressedData;
using support::SectorType;

constexpr int kLba = 4711;
constexpr auto kPlain = Scrambling::Plain;
constexpr auto kScrambled = Scrambling::Scrambled;

Bytes xaSector(SectorType form, std::string_view subheader)
{
    Bytes body = support::fromHex(subheader);
    support::append(body, pressedData(1, 2328));
    return encodeSector(form, kLba, body);
}

struct Conversion
{
    TSectorMode source;
    std::size_t offset;
    std::size_t size;
    TSectorMode target;
    Bytes sector;

    Bytes given() const
    {
        const ByteView bytes = ByteView(sector).subspan(offset, size);
        return {bytes.begin(), bytes.end()};
    }
};

std::vector<Conversion> conversions()
{
    const Bytes mode1 = encodeSector(SectorType::Mode1, kLba, pressedData(0, 2048));
    const Bytes form1 = xaSector(SectorType::Form1, "01 02 08 00 01 02 08 00");
    return {
        {Mode1, 16, 2048, Mode1Raw, mode1},
        {Mode1HeaderEdcEcc, 12, 2340, Mode1Raw, mode1},
        {Mode2Form1, 24, 2048, Mode2Raw, xaSector(SectorType::Form1, "00 00 00 00 00 00 00 00")},
        {Mode2Form1Subheader, 16, 2056, Mode2Raw, form1},
        {Mode2Mixed, 16, 2336, Mode2Raw, form1},
        {Mode2Mixed, 16, 2336, Mode2Raw, xaSector(SectorType::Form2, "01 02 20 00 01 02 20 00")},
    };
}

TEST(SectorConversion, MakesUpWhatTheSourceLacksAndTakesItOffAgain)
{
    for (const Conversion& c : conversions()) {
        SCOPED_TRACE(InfoOf(c.source).displayName);
        Bytes raw = pressedData(-1, kRawSectorSize);
        ConvertSector(c.source, kPlain, c.given(), kLba, c.target, kScrambled, raw, EdcEccKind::Compute);
        EXPECT_EQ(support::sectorFault(support::scrambled(raw), kLba), "");
        EXPECT_EQ(support::scrambled(raw), c.sector);

        Bytes back(c.size);
        ConvertSector(c.target, kScrambled, raw, 0, c.source, kPlain, back, EdcEccKind::Compute);
        EXPECT_EQ(back, c.given());
    }
}

TEST(SectorConversion, GivesTheSameSectorWhenSourceAndTargetOverlap)
{
    constexpr std::size_t kTargetOffset = 320;
    for (const Conversion& c : conversions()) {
        for (const std::size_t sourceOffset : {0U, 316U, 320U, 330U}) {
            Bytes buffer(2 * kRawSectorSize, 0xEE);
            const auto source = std::span(buffer).subspan(sourceOffset, c.size);
            const auto target = std::span(buffer).subspan(kTargetOffset, kRawSectorSize);
            std::ranges::copy(c.given(), source.begin());

            ConvertSector(c.source, kPlain, source, kLba, c.target, kPlain, target, EdcEccKind::Compute);
            EXPECT_TRUE(std::ranges::equal(target, c.sector)) << InfoOf(c.source).displayName << " at " << sourceOffset;
        }
    }
}

TEST(SectorConversion, SpoilsTheCheckBytesOnRequest)
{
    const Conversion c = conversions().front();
    Bytes raw(kRawSectorSize, 0xEE);
    ConvertSector(c.source, kPlain, c.given(), kLba, c.target, kPlain, raw, EdcEccKind::Spoil);

    Bytes expected(c.sector.begin(), c.sector.begin() + 2064);
    expected.resize(2064 + 280, 0x37);
    expected.resize(kRawSectorSize);
    EXPECT_EQ(raw, expected);
}

TEST(SectorConversion, StandsInForMissingSectors)
{
    const auto synthesize = [](TSectorMode mode, MissingSector variant) {
        Bytes sector(kRawSectorSize, 0xEE);
        SynthesizeSector(SectorAt(std::span(sector), 0), InfoOf(mode), kLba, variant);
        return sector;
    };
    EXPECT_EQ(synthesize(AudioPQ, MissingSector::Fill), Bytes(kRawSectorSize));
    EXPECT_EQ(synthesize(Mode2Raw, MissingSector::Fill), encodeSector(SectorType::Formless, kLba, Bytes(2336, 0x55)));
    EXPECT_EQ(synthesize(Mode1Raw, MissingSector::Regenerate), encodeSector(SectorType::Mode1, kLba, {}));
    EXPECT_EQ(support::scrambled(synthesize(Mode2PW, MissingSector::Regenerate)),
              encodeSector(SectorType::Form1, kLba, {}));
}

} // namespace
} // namespace drive
