#include "reverb/dsp/EqBand.h"
#include "tests/support/plugin/Audio.h"

#include <gtest/gtest.h>

#include <complex>
#include <numbers>

namespace reverb {
namespace {

using enum EqPosition;
using enum EqType;

double responseDb(const Biquad& filter, double cyclesPerSample)
{
    const std::complex z = std::polar(1.0, -2 * std::numbers::pi * cyclesPerSample);
    return support::decibels(std::abs((filter.b0 + (filter.b1 + filter.b2 * z) * z) / //
                                      (1.0 + (filter.a1 + filter.a2 * z) * z)));
}

TEST(EqDesign, ACutUndoesTheBoostOfTheSameSize)
{
    for (const auto& [position, type, frequency] : {std::tuple{Lf, Bump, 90.0},
                                                    {Lf, Shelf, 200.0},
                                                    {Mf, Bump, 1000.0},
                                                    {Hmf, Bump, 17000.0},
                                                    {Hf, Shelf, 9000.0}}) {
        const Biquad boost = designBand(position, {frequency, 0.7, 14, true, type}, 44100);
        const Biquad cut = designBand(position, {frequency, 0.7, -14, true, type}, 44100);
        EXPECT_GT(responseDb(boost, frequency / 44100), 6);
        for (const double at : {0.0, 0.002, 0.02, 0.2, 0.5})
            EXPECT_NEAR(responseDb(boost, at), -responseDb(cut, at), 1e-6) << frequency;
    }
}

TEST(EqDesign, AtZeroDecibelsIsFlatButStillAFilter)
{
    for (const EqType type : {Bump, Shelf}) {
        const Biquad filter = designBand(Hf, {6000, 2, 0, true, type}, 48000);
        EXPECT_NE(filter, Biquad{}) << "a glide away from 0 dB would start from the wrong poles";
        for (const double at : {0.0, 0.125, 0.5})
            EXPECT_NEAR(responseDb(filter, at), 0, 1e-6);
    }
}

TEST(EqDesign, ARollOffBeyondHalfTheRateIsTheIdentity)
{
    EXPECT_NE(designBand(Hf, {15900, 1, 0, true, Roll}, 32000), Biquad{});
    for (const double frequency : {16000, 16100, 20000})
        EXPECT_EQ(designBand(Hf, {frequency, 1, 0, true, Roll}, 32000), Biquad{});
}

TEST(EqDesign, ABumpThatWouldRingForEverAtHalfTheRateIsTheIdentity)
{
    for (int gainDb = -20; gainDb <= 20; ++gainDb)
        EXPECT_EQ(designBand(Hf, {20000, 14, static_cast<double>(gainDb), true, Bump}, 8000), Biquad{}) << gainDb;
}

TEST(EqBand, GlidesOutForEightRampLengthsAndThenPassesItsInputUntouched)
{
    for (const auto& [rate, frames] : {std::pair{50000, 4096}, {50001, 8192}, {100000, 8192}, {192000, 16384}}) {
        CEqBand band(Lf);
        band.setSampleRate(rate);
        band.setSettings({100, 1, 12, true});
        band.reset();
        band.setSettings({100, 1, 12, false});
        int glide = 0;
        for (; !band.isIdle(); ++glide)
            band.process(0.3);
        EXPECT_EQ(glide, frames);
        EXPECT_EQ(band.process(0.3).left(), 0.3);
    }
}

TEST(EqBand, KeepsItsLevelWhileTheHighRollOffIsSwitchedOut)
{
    CEqBand band(Hf);
    band.setSettings({8000, 1, 0, true, Roll});
    band.reset();
    for (int frame = 0; frame < 100; ++frame)
        band.process(1);
    band.setSettings({8000, 1, 0, false, Roll});
    while (!band.isIdle())
        ASSERT_NEAR(band.process(1).right(), 1, 0.01);
}

} // namespace
} // namespace reverb
