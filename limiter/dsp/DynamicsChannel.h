#pragma once

#include "limiter/dsp/Arithmetic.h"
#include "limiter/dsp/BiquadFilter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace limiter {

/// One channel of a feedback compressor or limiter. The detector listens to the gain cell's own output, and the gain
/// that it finds applies to the next sample:
///
///     in -> pre-filter -> input gain -> gain cell -+-> output gain -> out
///                                           ^      |
///                                    gain curve <- detector
class DynamicsChannel
{
public:
    DynamicsChannel() { DynamicsChannel::reset(); }
    virtual ~DynamicsChannel() = default;

    /// Returns every setting to its start value, at 44100 Hz.
    virtual void reset();
    void resetFilter() { preFilter.reset(); }

    /// The attack and release coefficients stay as they are until the times are set again.
    virtual void setSampleRate(double rate);
    virtual void setMode(bool limiter);

    /// From -1 to 1. How far the detector may fall in a pause, in the channels that have such a law.
    virtual void setHold(double hold);

    void setInputGain(double decibels) { inputGain = decibelsToGain(decibels); }
    void setOutputGain(double decibels) { outputGain = decibelsToGain(decibels); }
    void setAttackTime(double milliseconds) { attackCoeff = coefficientFor(milliseconds); }
    void setReleaseTime(double milliseconds) { releaseCoeff = coefficientFor(milliseconds); }

    virtual double processSample(double x);

    /// The amount of gain reduction that goes with an envelope value, and what the meter shows for such an amount.
    virtual double reductionCurve(double level) const;
    virtual double meterCurve(double amount) const;

    double getEnvelope() const { return envelope; }
    double getGain() const { return gain; }
    double getReduction() const { return reduction; }
    double getDetectorFloor() const { return detectorFloor; }

protected:
    /// The way from the input gain to the output, which all channels share. `self` is the channel as its own class,
    /// so that a final one runs its curves without a virtual call.
    template <class Channel>
    static double runGainCell(Channel& self, double x)
    {
        const double cell = x * self.inputGain * self.gain;
        self.detectEnvelope(cell);
        updateGain(self);
        return cell * self.outputGain;
    }

    /// The gain cell's factor for log2(1 + envelope).
    virtual double gainCurve(double u) const;

    double holdValue;
    double detectorFloor;
    double envelopeMin;
    double envelopeMax;
    bool limiterMode;
    double sampleRate;

private:
    void detectEnvelope(double level)
    {
        const double rectified = std::max(std::min(std::abs(level), 1.0), detectorFloor);

        // A level above the envelope pulls at the attack's rate, one below it at the release's. Written as a choice
        // this would be a branch that the signal decides, sample by sample.
        const double above = std::max(rectified, envelope);
        const double below = std::min(rectified, envelope);
        envelope = (1 - attackCoeff) * above + (1 - releaseCoeff) * below + (attackCoeff + releaseCoeff - 1) * envelope;
    }

    template <class Channel>
    static void updateGain(Channel& self)
    {
        // Follows log2(1 + e) to about 1e-6.
        constexpr std::array kLogarithm{0.0,           1.442544929,  -0.7181451002, 0.4575485901,
                                        -0.2779042655, 0.1217970128, -0.0258411662};
        double e = self.envelope;
        if (e < self.envelopeMin || e > self.envelopeMax) [[unlikely]] // a predicted branch costs the sample no wait
            e = std::clamp(e, self.envelopeMin, self.envelopeMax);
        self.envelope = flushTiny(e);
        self.reduction = self.reductionCurve(e);
        self.gain = self.gainCurve(polynomial(e, kLogarithm));
    }

    double coefficientFor(double milliseconds) const;

    double envelope;
    double reduction;
    double gain;
    double attackCoeff;
    double releaseCoeff;
    double inputGain;
    double outputGain;
    BiquadFilter preFilter;
};

} // namespace limiter
