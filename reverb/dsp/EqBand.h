#pragma once

#include "reverb/dsp/Elements.h"
#include "reverb/dsp/EqDesign.h"

#include <array>

namespace reverb {

/// One band of the equaliser: a second-order section for each channel, whose coefficients glide to each new design.
class CEqBand
{
public:
    explicit CEqBand(EqPosition position);

    /// Each of these designs the filter afresh and restarts the glide, even when nothing has changed.
    void setSampleRate(double rate);
    void setSettings(const EqSettings& newSettings);

    /// Forgets the signal and ends the glide.
    void reset();

    /// A band that is out, and has finished gliding there, passes its input untouched.
    bool isIdle() const { return !settings.in && rampCount == 0; }

    Stereo process(Stereo input)
    {
        if (isIdle())
            return input;
        const Stereo half = current[0] * input + state1;
        const Stereo output = half + half;
        state1 = current[3] * output + state2 + current[1] * input;
        state2 = current[2] * input + current[4] * output;
        if (rampCount > 0)
            stepRamp();
        return output * outputGain;
    }

private:
    /// b0, b1 and b2 times the band's storage scale, then a1 and a2 times -1/2.
    using Coefficients = std::array<Stereo, 5>;

    void recalculate();
    void stepRamp();

    EqPosition position;
    EqSettings settings;
    double sampleRate = 48000;

    Coefficients target;
    Coefficients current;
    int rampCount = 0;
    Stereo rampStep;
    DenormalOffset rampDither;

    Stereo outputGain;
    Stereo state1;
    Stereo state2;
};

} // namespace reverb
