#include "tests/reverb/PlainReverb.h"
#include "tests/reverb/Reverb.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace reverb {
namespace {

/// Makes every move on the plug-in and on the plain rendering alike, and compares what they play.
class Comparison
{
public:
    explicit Comparison(unsigned seed, int inputs = 2) : random(seed), host(loadReverb({.connectedInputs = inputs})) {}

    void resume(float rate)
    {
        host.start(rate);
        expected.resume(rate, host.traits.connectedInputs == 1);
    }

    void set(int index, float value)
    {
        host.setParameter(index, value);
        expected.setParameter(index, value);
    }

    void setAtRandom(int index) { set(index, index == Parameter::InputGain ? 0.9F : randomValue(random)); }

    void randomise()
    {
        for (int index = 0; index < kParameterCount; ++index)
            setAtRandom(index);
    }

    void selectProgram(int program)
    {
        host.dispatch(vst::EffectOpcode::SetProgram, 0, program);
        followProgram();
    }

    Chunk save(Form form) const { return chunkOf(host, form); }

    void load(Form form, const Chunk& chunk)
    {
        EXPECT_TRUE(loadChunk(host, form, chunk));
        followProgram();
    }

    /// The two differ only in the rounding of doubles, which now and then tips a float the other way.
    testing::AssertionResult soundsTheSameFor(int frames)
    {
        const support::Audio input = support::noise(frames, 0.5F, 2, random());
        const support::Audio wanted = expected.process(input);
        const int blockSize = 1 + static_cast<int>(random() % (random() % 2 == 0 ? 16 : 1500));
        peak = std::max(peak, support::largestDifference(wanted, support::silence(frames)));
        const double error =
            support::decibels(support::largestDifference(host.process(input, blockSize), wanted) / peak);
        if (error < -125)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "they differ by " << error << " dB in blocks of " << blockSize;
    }

    std::mt19937 random;

private:
    void followProgram()
    {
        for (int index = 0; index < kParameterCount; ++index)
            expected.setParameter(index, host.getParameter(index));
    }

    support::PluginHost host;
    plain::Reverb expected;
    double peak = 1e-9;
};

constexpr float kRates[] = {8000,    11025, 22050, 32000,  44100,  48000,  50500, 51000.9F,
                            51001.F, 88200, 96000, 101000, 102001, 176400, 192000};

// Thorough where the build is fast, and a sample of it under the sanitizers and the emulator.
constexpr unsigned kSessions = EXACTNESS_SESSIONS;
constexpr unsigned kCycles = 1 + kSessions / 10;

TEST(ReverbExactness, FollowsChangesOfParameterAndRateBetweenBlocks)
{
    for (unsigned seed = 0; seed < kSessions; ++seed) {
        SCOPED_TRACE(seed);
        Comparison both(seed, seed % 5 == 4 ? 1 : 2);
        both.randomise();
        both.resume(kRates[seed % std::size(kRates)]);
        for (int step = 0; step < 30; ++step) {
            if (both.random() % 15 == 0)
                both.resume(kRates[both.random() % std::size(kRates)]);
            for (unsigned changes = both.random() % 5; changes > 0; --changes)
                both.setAtRandom(static_cast<int>(both.random() % kParameterCount));
            ASSERT_TRUE(both.soundsTheSameFor(1 + static_cast<int>(both.random() % 3000))) << "step " << step;
        }
    }
}

TEST(ReverbExactness, StepsTheModulationOnTheSameSamplesThroughAWholeCycle)
{
    for (unsigned seed = 0; seed < kCycles; ++seed) {
        SCOPED_TRACE(seed);
        const float rate = kRates[seed % std::size(kRates)];
        Comparison both(seed);
        if (seed > 0)
            both.randomise();
        both.set(Parameter::ReverbMix, 0.8F);
        both.resume(rate);
        ASSERT_TRUE(both.soundsTheSameFor(static_cast<int>(9 * rate)));
    }
}

TEST(ReverbExactness, AProgramOrChunkTakesOverWithoutCuttingOffWhatStillRings)
{
    Comparison both(2);
    both.randomise();
    const Chunk preset = both.save(Form::Preset);
    both.randomise();
    const Chunk bank = both.save(Form::Bank);
    both.resume(44100);
    ASSERT_TRUE(both.soundsTheSameFor(3000));

    both.selectProgram(1);
    ASSERT_TRUE(both.soundsTheSameFor(3000));
    both.selectProgram(0);
    both.load(Form::Preset, preset);
    ASSERT_TRUE(both.soundsTheSameFor(3000));
    both.load(Form::Bank, bank);
    ASSERT_TRUE(both.soundsTheSameFor(3000));
}

TEST(ReverbExactness, StartsWithTheSettingsOfTheResumeAndGlidesToLaterOnes)
{
    Comparison both(1);
    both.randomise();
    both.resume(48000);
    both.randomise();
    EXPECT_TRUE(both.soundsTheSameFor(6000));
}

} // namespace
} // namespace reverb
