#pragma once

#include "reverb/dsp/EqDesign.h"

#include <array>

namespace reverb {

/// Maps frequency and gain to the pixels of the EQ graph, which counts them from its own top-left corner.
class GraphAxes
{
public:
    /// The number of points in a curve, one for each column.
    static constexpr int kPoints = 510;
    using Response = std::array<double, kPoints>;

    /// The scale at which a decibel is two pixels.
    static constexpr double kNormalScale = 20.0;

    explicit GraphAxes(int height);

    /// The axis runs from 10 Hz to 20 kHz, to 40 kHz at rates above 50 kHz and to 80 kHz at rates above 100 kHz.
    void setSampleRate(float rate) { sampleRate = rate; }
    float getSampleRate() const { return sampleRate; }

    /// 1, 2 or 4: how many times the normal rates the sample rate is.
    int getRateMultiplier() const;

    void setGraphScale(double decibels) { scale = decibels; }
    double getGraphScale() const { return scale; }

    double xToFrequency(int x) const;
    int frequencyToX(double frequency) const;
    double yToGain(int y) const;
    int gainToY(double gain) const;

    /// A filter's gain in decibels at each point.
    Response computeBandResponse(const Biquad& filter) const;

private:
    double getDecades() const;
    double getPixelsPerDecibel() const { return 2.0 * kNormalScale / scale; }

    double centre;
    float sampleRate = 44100;
    double scale = kNormalScale;
};

} // namespace reverb
