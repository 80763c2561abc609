#include "limiter/effect/KernelBase.h"

#include "limiter/effect/EffectBase.h"

namespace limiter {

KernelBase::KernelBase(EffectBase& effect) : effect(effect), sampleRate(effect.getSampleRate()) {}

void KernelBase::reset()
{
    if (const double rate = effect.getSampleRate(); rate != sampleRate) {
        sampleRate = rate;
        sampleRateChanged();
    }
    resetState();
}

void KernelBase::process(std::span<const float> input, std::span<float> output)
{
    for (int index = 0; index < effect.getNumParameters(); ++index) {
        if (effect.isParameterDirty(index))
            parameterChanged(index);
    }
    processSamples(input, output);
}

} // namespace limiter
