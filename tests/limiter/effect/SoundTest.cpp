#include "tests/limiter/Limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace limiter {
namespace {

using support::Audio;
using support::largestDifference;

struct Settings
{
    bool limiter = false;
    int recovery = 4;
    double hold = 0;
    double output = 0;
    double releaseMs = 1900;
    double rate = 48000;
};

void apply(const support::PluginHost& host, const Settings& settings)
{
    host.setParameter(kType, settings.limiter);
    host.setParameter(kRecovery, recoverySetting(settings.recovery));
    host.setParameter(kHold, static_cast<float>(settings.hold + 1) / 2);
    host.setParameter(kOutput, static_cast<float>(settings.output + 10) / 20);
    host.start(static_cast<float>(settings.rate));
}

/// Highest power first.
double horner(double x, std::initializer_list<double> terms)
{
    return std::accumulate(terms.begin(), terms.end(), 0.0, [&](double sum, double term) { return sum * x + term; });
}

/// The signal path in its plainest form, to hold the fast one against.
Audio plainRendering(Audio audio, const Settings& s)
{
    const auto coefficient = [&](double ms) { return std::exp(std::log(0.2) / (ms * 0.001 * s.rate)); };
    const double attack = coefficient(s.limiter ? 100 : 150);
    const double release = coefficient(s.releaseMs);
    const double lowest = s.limiter ? 0.057562547 : 0.0105955608508;
    const double floor = s.limiter ? horner((1 - s.hold) / 2, {-0.009514906, 0.042952359, lowest})
                                   : horner((1 - s.hold) / 2, {0.0939911217016, -0.0045866825524, lowest});
    const double inputGain = std::pow(10, 0.4);
    const double outputGain = std::pow(10, s.output / 20);
    for (auto& channel : audio) {
        double envelope = 0;
        double gain = 1;
        for (float& sample : channel) {
            const double cell = sample * (inputGain * gain);
            const double level = std::clamp(std::abs(cell), floor, 1.0);
            const double c = level > envelope ? attack : release;
            envelope = std::clamp((1 - c) * level + c * envelope, lowest, 0.11);
            const double u = horner(
                envelope, {-0.0258411662, 0.1217970128, -0.2779042655, 0.4575485901, -0.7181451002, 1.442544929, 0});
            gain = s.limiter ? 524288 * horner(u, {-0.5086425661, -0.1140528945, 0.1116655166, -0.02083366371,
                                                   0.001477961956, -3.381415103e-05})
                             : 4194304 * horner(u, {0.8862327227, -0.5036439764, 0.1157604672, -0.01383362048,
                                                    0.0009172345419, -3.304971948e-05, 5.662857921e-07});
            gain = std::clamp(gain, 0.0, 1.0);
            sample = static_cast<float>(cell * outputGain);
        }
    }
    return audio;
}

/// Loud, then quiet, so that both the attack and the release are heard.
Audio burst()
{
    Audio audio = support::noise(12000, 0.9f);
    for (auto& channel : audio)
        std::for_each(channel.begin() + 5000, channel.end(), [](float& sample) { sample *= 0.03f; });
    return audio;
}

TEST(LimiterSound, StaysWithin100DecibelsOfThePlainFormulas)
{
    const Settings cases[] = {
        {false, 1, 1, 0, 266, 44100},  {false, 2, 0.5, -10, 500, 8000}, {false, 3, 0, 10, 931, 96000},
        {false, 4, 0, 0, 1900, 48000}, {false, 5, -1, 3, 3500, 48000},  {false, 6, 1, 0, 8000, 22050},
        {true, 1, 1, 0, 60, 192000},   {true, 2, 0, -6, 108, 44100},    {true, 3, 0.5, 0, 228, 48000},
        {true, 4, -1, 10, 456, 48000}, {true, 5, 1, 0, 876, 32000},     {true, 6, 1, 0, 1680, 48000},
    };
    for (const Settings& settings : cases) {
        const auto host = loadLimiter();
        apply(host, settings);
        EXPECT_LT(largestDifference(host.process(burst()), plainRendering(burst(), settings)), 1e-5)
            << settings.limiter << " at Recovery " << settings.recovery;
    }
}

TEST(LimiterSound, IsTheSameWhateverTheBlockSizeAndTheCall)
{
    const auto render = [](int blockSize) {
        const auto host = loadLimiter();
        host.start();
        return host.process(burst(), blockSize);
    };
    const Audio expected = render(4096);
    EXPECT_EQ(largestDifference(render(1), expected), 0);
    EXPECT_EQ(largestDifference(render(333), expected), 0);

    // In place, through the accumulating call, which overwrites as well.
    const auto host = loadLimiter();
    host.start();
    Audio audio = burst();
    auto buffers = support::channelPointers(audio);
    host.effect().process(&host.effect(), buffers.data(), buffers.data(), static_cast<int>(audio[0].size()));
    EXPECT_EQ(largestDifference(audio, expected), 0);
}

TEST(LimiterSound, AChangeIsHeardInBothChannelsFromTheNextBlock)
{
    const auto changed = loadLimiter();
    const auto unchanged = loadLimiter();
    for (const auto* host : {&changed, &unchanged}) {
        host->start();
        host->process(burst());
    }
    changed.setParameter(kOutput, 0.8f);
    const Audio louder = changed.process(support::noise(1, 0.5f));
    const Audio plain = unchanged.process(support::noise(1, 0.5f));
    for (const int channel : {0, 1})
        EXPECT_NEAR(support::decibels(louder[channel][0] / plain[channel][0]), 6, 1e-4);
}

TEST(LimiterSound, TimesFollowANewSampleRate)
{
    const auto host = loadLimiter();
    host.start(22050);
    std::vector<float*> noBuffers(2);
    host.effect().processReplacing(&host.effect(), noBuffers.data(), noBuffers.data(), 64); // clears the dirty marks
    host.start(96000);
    EXPECT_LT(largestDifference(host.process(burst()), plainRendering(burst(), {.rate = 96000})), 1e-5);
}

TEST(LimiterSound, ASampleThatIsNotFiniteCountsAsSilence)
{
    Audio broken = burst();
    Audio mended = burst();
    broken[0][100] = NAN;
    broken[1][200] = -INFINITY;
    mended[0][100] = mended[1][200] = 0;

    const auto host = loadLimiter();
    host.start();
    EXPECT_LT(largestDifference(host.process(broken), plainRendering(mended, {})), 1e-5);
}

} // namespace
} // namespace limiter
