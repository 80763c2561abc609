#include "tests/reverb/Reverb.h"

#include <gtest/gtest.h>

#include <cmath>

namespace reverb {
namespace {

using support::Audio;

Audio render(const Audio& input, int blockSize)
{
    const auto host = loadReverb();
    setParameters(
        host, {{Parameter::EarlySize, 0.01F}, {Parameter::PhaseMod, 1}, {Parameter::MfIn, 1}, {Parameter::MfGain, 1}});
    host.start(8000);
    return host.process(input, blockSize);
}

TEST(ReverbRobustness, GivesTheSameSamplesWhateverTheBlockSize)
{
    const Audio input = support::noise(12000, 1);
    const Audio whole = render(input, 12000);
    for (const int blockSize : {1, 7, 256, 257, 4095})
        EXPECT_EQ(render(input, blockSize), whole) << blockSize;
}

TEST(ReverbRobustness, AnInputSampleThatIsNotFiniteCountsAsZero)
{
    Audio clean = support::noise(3000, 1);
    Audio spoilt = clean;
    for (const auto& [channel, frame, value] : {std::tuple{0, 10, NAN}, {1, 300, INFINITY}, {0, 301, -INFINITY}}) {
        clean[channel][frame] = 0;
        spoilt[channel][frame] = value;
    }
    EXPECT_EQ(render(spoilt, 256), render(clean, 256));
}

TEST(ReverbRobustness, ExtremeAndRandomSettingsStayFiniteAtEveryRate)
{
    std::mt19937 random;
    const auto host = loadReverb();
    for (const float rate : {8000, 16000, 32000, 44100, 96000, 192000, 204000, 204001, 352800, 384000}) {
        host.start(rate);
        for (int round = 0; round < 12; ++round) {
            for (int index = 0; index < kParameterCount; ++index)
                host.setParameter(index, round < 2 ? static_cast<float>(round) : randomValue(random));
            // The longest lines, for long enough to run round them.
            const bool largestRoom = round == 1;
            if (largestRoom)
                setParameters(host, {{Parameter::EarlyShape, 0}, {Parameter::EarlyPos, 0}});
            const int frames = largestRoom ? static_cast<int>(rate * 0.8F) : 5000;
            const Audio output = host.process(support::noise(frames, 1e-3F), 1000);
            ASSERT_LT(support::largestDifference(output, support::silence(frames)), 100) << rate << ", round " << round;
        }
    }
}

TEST(ReverbRobustness, ARateSoLowThatALoopHasNoGainLeavesATrace)
{
    const auto host = loadReverb();
    setParameters(host, {{Parameter::ReverbTime, 0}, {Parameter::OverallSize, 1}});
    host.start(130);
    testing::internal::CaptureStdout();
    host.process(support::noise(2, 1));
    const std::string line = "CValmereReverbNative::doNewDelayL m_rtCalcL[7] = 0.000000\n";
    EXPECT_EQ(testing::internal::GetCapturedStdout(), line + line);
}

} // namespace
} // namespace reverb
