#include "tests/support/plugin/Audio.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>
#include <random>

namespace support {

Audio silence(int frames, int channels)
{
    return Audio(channels, std::vector<float>(frames));
}

Audio noise(int frames, float peak, int channels, unsigned seed)
{
    std::minstd_rand random(seed);
    std::uniform_real_distribution<float> level(-peak, peak);
    Audio audio = silence(frames, channels);
    for (auto& channel : audio)
        std::ranges::generate(channel, [&] { return level(random); });
    return audio;
}

Audio sine(int frames, double cyclesPerFrame, float peak, int channels)
{
    std::vector<float> wave(frames);
    for (int frame = 0; frame < frames; ++frame)
        wave[frame] = static_cast<float>(peak * std::sin(2 * std::numbers::pi * cyclesPerFrame * frame));
    return Audio(channels, wave);
}

std::vector<float*> channelPointers(Audio& audio, int frame)
{
    std::vector<float*> pointers;
    for (auto& channel : audio)
        pointers.push_back(channel.data() + frame);
    return pointers;
}

double rms(std::span<const float> samples)
{
    return std::sqrt(std::inner_product(samples.begin(), samples.end(), samples.begin(), 0.0) / samples.size());
}

double decibels(double amplitude)
{
    return 20 * std::log10(amplitude);
}

double largestDifference(const Audio& a, const Audio& b)
{
    constexpr double kIncomparable = std::numeric_limits<double>::infinity();
    if (!std::ranges::equal(a, b, {}, std::ranges::size, std::ranges::size))
        return kIncomparable;

    double largest = 0;
    for (std::size_t channel = 0; channel < a.size(); ++channel) {
        for (std::size_t frame = 0; frame < a[channel].size(); ++frame) {
            const double difference = std::abs(double{a[channel][frame]} - b[channel][frame]);
            largest = std::isfinite(difference) ? std::max(largest, difference) : kIncomparable;
        }
    }
    return largest;
}

} // namespace support
