#pragma once

namespace limiter {

/// A second-order recursive filter in direct form I, with the designs of the Audio EQ Cookbook.
class BiquadFilter
{
public:
    /// Normalised so that a0 is 1. As constructed they pass the signal through.
    struct Coefficients
    {
        double b0 = 1;
        double b1 = 0;
        double b2 = 0;
        double a1 = 0;
        double a2 = 0;
    };

    /// Starts afresh with these coefficients: enabled, at 44100 Hz and with no history.
    void initialize(const Coefficients& initial);
    void reset() { history = {}; }
    void setCoefficients(const Coefficients& value) { coefficients = value; }
    void copyCoefficients(const BiquadFilter& other) { coefficients = other.coefficients; }
    void setSampleRate(double rate) { sampleRate = rate; }

    /// The flag is for the owner to consult; tick filters either way. Switching on clears the history.
    void setEnabled(bool on);
    bool isEnabled() const { return enabled; }

    double tick(double x);

    // Frequencies are in hertz, gains in decibels and bandwidths in octaves. At 0 Hz each design passes through.
    void designPeak(double frequency, double gain, double q);
    void designPeakBandwidth(double frequency, double gain, double bandwidth);
    void designLowShelf(double frequency, double gain, double slope);
    void designHighShelf(double frequency, double gain, double slope);
    void designHighPass(double frequency, double bandwidth);
    void designLowPass(double frequency, double bandwidth);

private:
    struct History
    {
        double x1 = 0;
        double x2 = 0;
        double y1 = 0;
        double y2 = 0;
    };

    template <class Design>
    void design(double frequency, Design atAngle);

    Coefficients coefficients;
    History history;
    double sampleRate = 44100;
    bool enabled = true;
};

} // namespace limiter
