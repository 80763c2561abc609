#include "tests/reverb/Reverb.h"

#include <gtest/gtest.h>

namespace reverb {
namespace {

using enum Parameter::Index;

double levelDb(std::span<const float> samples)
{
    return support::decibels(support::rms(samples));
}

/// How much louder a steady sine comes out of the early reflections with the band in than with it out.
double measureBand(EqPosition band, Settings settings, float rate, double hertz)
{
    const int frames = static_cast<int>(2 * rate);
    std::array<double, 2> levels{};
    for (const int in : {0, 1}) {
        const auto host = loadReverb();
        setParameters(host, settings);
        setParameters(host, {{ReverbMix, 0}, {EarlySize, 0}, {parametersOfBand(band).in, static_cast<float>(in)}});
        host.start(rate);
        const support::Audio output = host.process(support::sine(frames, hertz / rate, 0.1F));
        levels[in] = levelDb(std::span(output[0]).last(frames / 2));
    }
    return levels[1] - levels[0];
}

TEST(ReverbMeasured, EachBandHasTheResponseThatItsControlsPromise)
{
    const struct
    {
        EqPosition band;
        Settings settings;
        double hertz, decibels;
    } cases[] = {
        {EqPosition::Lf, {{LfFreq, 1}, {LfGain, 1}}, 400, 20},
        {EqPosition::Lf, {{LfFreq, 1}, {LfGain, 1}, {LfType, 0.5F}}, 400, -3.01},
        {EqPosition::Lf, {{LfFreq, 1}, {LfType, 0.5F}}, 50, -36.1},
        {EqPosition::Lf, {{LfFreq, 1}, {LfGain, 0}, {LfType, 1}}, 20, -20},
        {EqPosition::Lf, {{LfFreq, 1}, {LfGain, 0}, {LfType, 1}}, 15000, 0},
        {EqPosition::Lmf, {{LmfFreq, 1}, {LmfGain, 0}}, 600, -20},
        {EqPosition::Mf, {{MfFreq, 1}, {MfGain, 0.75F}}, 6000, 5.1},
        {EqPosition::Mf, {{MfFreq, 1}, {MfGain, 0.75F}}, 500, 0},
        {EqPosition::Hmf, {{HmfFreq, 1}, {HmfGain, 1}}, 18000, 20},
        {EqPosition::Hf, {{HfFreq, 0}, {HfGain, 0}}, 2000, -20},
        {EqPosition::Hf, {{HfFreq, 0}, {HfType, 0.3F}}, 2000, -3.01},
        {EqPosition::Hf, {{HfFreq, 0}, {HfGain, 1}, {HfType, 1}}, 19000, 20},
        {EqPosition::Hf, {{HfFreq, 0}, {HfGain, 1}, {HfType, 1}}, 100, 0},
    };
    for (const float rate : {44100, 96000}) {
        for (const auto& each : cases) {
            EXPECT_NEAR(measureBand(each.band, each.settings, rate, each.hertz), each.decibels, 0.1)
                << "case " << &each - cases << " at " << rate;
        }
    }
}

TEST(ReverbMeasured, TheTailDecaysInProportionToReverbTimeAtEveryRateAndSize)
{
    // A loop loses 60 dB in the reverb time as counted by its delay alone. Its allpass makes each turn longer.
    constexpr double kTurnToDelay = 1.314159;
    for (const auto& [rate, time, size] :
         {std::tuple{44100.0F, 0.4F, 0.2F}, {48000.0F, 0.6F, 0.5F}, {96000.0F, 0.8F, 1.0F}, {192000.0F, 0.5F, 0.0F}}) {
        const auto host = loadReverb();
        setParameters(host,
                      {{ReverbTime, time}, {OverallSize, size}, {ReverbMix, 1}, {Dispersion, 0.5F}, {LateRollOff, 0}});
        // Only low frequencies, which the damping leaves alone.
        setParameters(
            host, {{EarlyFeedback, 0}, {MfIn, 1}, {MfFreq, 0.3F}, {MfGain, 1}, {HfIn, 1}, {HfFreq, 0}, {HfType, 0.5F}});
        host.start(rate);
        const double seconds = realValue(ReverbTime, valuesIn(host));
        const int window = static_cast<int>(rate * seconds / 2);

        host.process(support::noise(window, 0.5F));
        const support::Audio decay = host.process(support::silence(4 * window));
        const auto levelIn = [&](int number) { return levelDb(std::span(decay[0]).subspan(number * window, window)); };
        EXPECT_NEAR(60 / (levelIn(1) - levelIn(3)), kTurnToDelay, 0.05) << seconds << " s at " << rate;
    }
}

} // namespace
} // namespace reverb
