#include "reverb/dsp/EqBand.h"

namespace reverb {
namespace {

/// How a band stores its numerator, and the gain that undoes it: twice their product is 1. A band has one scale
/// whatever its type, so that the glide from one type to another keeps the level.
struct BandScaling
{
    double storageScale;
    double outputGain;
};

constexpr BandScaling kScalings[kEqBandCount] = {
    {2.828427125 / 8, 1.414213562}, // LF
    {2.828427125 / 8, 1.414213562}, // LMF
    {1.0 / 8, 4.0},                 // MF
    {0.8 / 8, 5.0},                 // HMF
    {1.25 / 32, 12.8},              // HF
};

/// The glide snaps to its target after this many time constants.
constexpr int kRampLengthsToSettle = 8;

const BandScaling& scalingOf(EqPosition position)
{
    return kScalings[static_cast<int>(position)];
}

/// The time constant of the glide, in samples.
int rampLength(double sampleRate)
{
    if (sampleRate > 100000)
        return 2048;
    return sampleRate > 50000 ? 1024 : 512;
}

} // namespace

CEqBand::CEqBand(EqPosition position) : position(position), outputGain(scalingOf(position).outputGain)
{
    recalculate();
    reset();
}

void CEqBand::setSampleRate(double rate)
{
    sampleRate = rate;
    recalculate();
}

void CEqBand::setSettings(const EqSettings& newSettings)
{
    settings = newSettings;
    recalculate();
}

void CEqBand::reset()
{
    state1 = state2 = 0;
    current = target;
    rampCount = 0;
}

void CEqBand::recalculate()
{
    const Biquad filter = designBand(position, settings, sampleRate);
    const double scale = scalingOf(position).storageScale;
    target = {filter.b0 * scale, filter.b1 * scale, filter.b2 * scale, -filter.a1 / 2, -filter.a2 / 2};
    rampCount = kRampLengthsToSettle * rampLength(sampleRate);
    rampStep = 1.0 / rampLength(sampleRate);
}

void CEqBand::stepRamp()
{
    if (--rampCount == 0) {
        current = target;
        return;
    }
    const Stereo dither = rampDither.next();
    for (std::size_t i = 0; i < current.size(); ++i)
        current[i] += (target[i] - current[i] + dither) * rampStep;
}

} // namespace reverb
