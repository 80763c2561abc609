#pragma once

#include <span>

namespace limiter {

class EffectBase;

/// What the effect needs of the object that processes one channel. Every call is made under its parameter lock.
class KernelRoot
{
public:
    virtual ~KernelRoot() = default;

    /// At each resume.
    virtual void reset() = 0;

    /// [audio thread] Overwrites the output, which is as long as the input and may be the same memory.
    virtual void process(std::span<const float> input, std::span<float> output) = 0;

    /// Takes up a parameter's current value.
    virtual void parameterChanged(int index) = 0;

    /// Tells the effect what the meter shows for silence at the current settings.
    virtual void updateMeterIdleValue() = 0;
};

/// A kernel that follows the effect's sample rate and takes up changed parameters at the start of each block.
class KernelBase : public KernelRoot
{
public:
    explicit KernelBase(EffectBase& effect);

    void reset() final;
    void process(std::span<const float> input, std::span<float> output) final;

protected:
    virtual void processSamples(std::span<const float> input, std::span<float> output) = 0;
    virtual void resetState() = 0;
    virtual void sampleRateChanged() = 0;

    EffectBase& effect;
    double sampleRate;
};

} // namespace limiter
