#include "limiter/effect/LimiterKernel.h"

#include "limiter/effect/EffectBase.h"
#include "limiter/effect/Parameters.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace limiter {
namespace {

/// In milliseconds, with one release time for each setting of Recovery.
struct Times
{
    double attack;
    double release[kSlowestRecovery];
};

struct Voicing
{
    Times compressor;
    Times limiter;
    double inputDecibels;
    bool hasHold;
};

constexpr Voicing kVoicingA{
    .compressor = {47, {400, 750, 1400, 2850, 5200, 12000}},
    .limiter = {3, {500, 900, 1900, 3800, 7300, 14000}},
    .inputDecibels = -20,
    .hasHold = false,
};

constexpr Voicing kVoicingB{
    .compressor = {150, {266, 500, 931, 1900, 3500, 8000}},
    .limiter = {100, {60, 108, 228, 456, 876, 1680}},
    .inputDecibels = 8,
    .hasHold = true,
};

const Voicing& voicingOf(ChannelKind kind)
{
    return kind == ChannelKind::B ? kVoicingB : kVoicingA;
}

} // namespace

LimiterKernel::LimiterKernel(EffectBase& effect) : KernelBase(effect)
{
    setChannelMode(ChannelKind::B);
}

void LimiterKernel::setChannelMode(ChannelKind kind)
{
    channelKind = kind;
    channel = {};
    channel.setSampleRate(sampleRate);
    channel.setInputGain(voicingOf(kind).inputDecibels);

    // The dirty marks may be long gone, so a new channel cannot wait for them.
    for (int index = 0; index < kParameterCount; ++index)
        parameterChanged(index);
    updateMeterIdleValue();
}

void LimiterKernel::sampleRateChanged()
{
    channel.setSampleRate(sampleRate);
    applyTypeAndRecovery();
}

void LimiterKernel::parameterChanged(int index)
{
    if (index == kType || index == kRecovery)
        applyTypeAndRecovery();
    else if (index == kHold)
        applyHold();
    else if (index == kOutput)
        channel.setOutputGain(effect.getRealParameter(kOutput));
}

void LimiterKernel::applyTypeAndRecovery()
{
    const bool isLimiter = effect.getIntegerParameter(kType) == kLimiter;
    const Times& times = isLimiter ? voicingOf(channelKind).limiter : voicingOf(channelKind).compressor;
    channel.setMode(isLimiter);
    channel.setAttackTime(times.attack);
    channel.setReleaseTime(times.release[effect.getIntegerParameter(kRecovery) - 1]);
    applyHold();
}

void LimiterKernel::applyHold()
{
    channel.setHold(voicingOf(channelKind).hasHold ? effect.getRealParameter(kHold) : 1);
}

[[gnu::flatten]] void LimiterKernel::processSamples(std::span<const float> input, std::span<float> output)
{
    for (std::size_t frame = 0; frame < input.size(); ++frame) {
        // One NaN would stay in the envelope for good.
        const float sample = std::isfinite(input[frame]) ? input[frame] : 0;
        output[frame] = static_cast<float>(channel.processSample(sample));
        heldReduction = std::max(heldReduction, channel.getReduction());
    }
    effect.holdMeterMax(static_cast<float>(takeMeterValue()));
    updateMeterIdleValue();
}

double LimiterKernel::takeMeterValue()
{
    return channel.meterCurve(std::exchange(heldReduction, reductionOfSilence()));
}

void LimiterKernel::updateMeterIdleValue()
{
    effect.setMeterIdleValue(static_cast<float>(channel.meterCurve(reductionOfSilence())));
}

} // namespace limiter
