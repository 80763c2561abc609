#pragma once

#include "limiter/dsp/DynamicsChannelB.h"
#include "limiter/effect/KernelBase.h"

namespace limiter {

/// The two voicings of a kernel, which differ in their times, their input gain and whether Hold works.
enum class ChannelKind
{
    A,
    B, ///< the product's
};

/// Turns the parameters into the settings of one dynamics channel, runs the audio through it and feeds the meter.
class LimiterKernel final : public KernelBase
{
public:
    explicit LimiterKernel(EffectBase& effect);

    ChannelKind getChannelMode() const { return channelKind; }

    /// Starts afresh with a new channel, set to the current parameters in that voicing.
    void setChannelMode(ChannelKind kind);

    void parameterChanged(int index) override;
    void updateMeterIdleValue() override;

private:
    void processSamples(std::span<const float> input, std::span<float> output) override;
    void resetState() override { channel.resetFilter(); }
    void sampleRateChanged() override;

    void applyTypeAndRecovery();
    void applyHold();

    /// The meter value of the block just processed.
    double takeMeterValue();
    double reductionOfSilence() const { return channel.reductionCurve(channel.getDetectorFloor()); }

    DynamicsChannelB channel;
    ChannelKind channelKind = ChannelKind::B;
    double heldReduction = 0;
};

} // namespace limiter
