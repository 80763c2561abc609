#pragma once

#include "reverb/dsp/Elements.h"

#include <span>

namespace reverb {

/// The standard rate that a sample rate counts as: 48000, 96000 or 192000.
int sampleRateClass(int rate);

/// The base of a stereo processor: its sample rate, and the loop between the host's buffers and its own arithmetic.
class CDspProcessor
{
public:
    /// The most that rateMultiplier answers.
    static constexpr int kMaxRateMultiplier = 4;

    virtual ~CDspProcessor() = default;

    /// 1, 2 or 4: by how much lengths in samples grow, and per-sample coefficients shrink, at this rate.
    static int rateMultiplier(float rate);

    /// Writes the result to the outputs, or adds it to them. Any of the four buffers may be the same one.
    /// An input sample that is not finite counts as 0.
    void processBlockStereoFloat(const float* inLeft, const float* inRight, float* outLeft, float* outRight, int count,
                                 bool replacing);

protected:
    void setSampleRate(float rate) { sampleRate = rate; }
    float getSampleRate() const { return sampleRate; }

    /// Replaces at most kSliceFrames frames of input with the output. The offset is that of the first frame.
    virtual void processSlice(std::span<Stereo> frames, DenormalOffset offset) = 0;

private:
    float sampleRate = 48000;
    DenormalOffset denormalOffset;
    Slice slice;
};

} // namespace reverb
