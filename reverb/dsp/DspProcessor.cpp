#include "reverb/dsp/DspProcessor.h"

#include <algorithm>

namespace reverb {
namespace {

constexpr int kBaseRate = 48000;

struct RateClass
{
    int highestRate;
    int standardRate;
};

constexpr RateClass kRateClasses[] = {{51000, kBaseRate}, {102000, 2 * kBaseRate}, {204000, 4 * kBaseRate}};

} // namespace

int sampleRateClass(int rate)
{
    for (const RateClass& rateClass : kRateClasses) {
        if (rate <= rateClass.highestRate)
            return rateClass.standardRate;
    }
    return kBaseRate;
}

int CDspProcessor::rateMultiplier(float rate)
{
    constexpr float kFitsAnInt = 1e9F;
    return sampleRateClass(static_cast<int>(std::min(rate, kFitsAnInt))) / kBaseRate;
}

void CDspProcessor::processBlockStereoFloat(const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                                            int count, bool replacing)
{
    const auto total = static_cast<std::size_t>(std::max(count, 0));
    for (std::size_t start = 0; start < total; start += kSliceFrames) {
        const std::span frames(slice.data(), std::min(total - start, kSliceFrames));
        for (std::size_t i = 0; i < frames.size(); ++i)
            frames[i] = Stereo::load(inLeft[start + i], inRight[start + i]).finiteOrZero();

        processSlice(frames, denormalOffset);
        denormalOffset.skip(frames.size());

        if (replacing) {
            for (std::size_t i = 0; i < frames.size(); ++i)
                frames[i].store(outLeft[start + i], outRight[start + i]);
        } else {
            for (std::size_t i = 0; i < frames.size(); ++i) {
                outLeft[start + i] = static_cast<float>(outLeft[start + i] + frames[i].left());
                outRight[start + i] = static_cast<float>(outRight[start + i] + frames[i].right());
            }
        }
    }
}

} // namespace reverb
