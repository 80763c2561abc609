#include "limiter/dsp/BiquadFilter.h"

#include "limiter/dsp/Arithmetic.h"

#include <cmath>
#include <numbers>

namespace limiter {
namespace {

using Coefficients = BiquadFilter::Coefficients;

/// The end of the spectrum that a shelf changes or a pass filter keeps. Each high design is the low one mirrored,
/// which only turns signs round.
constexpr double kLowEnd = 1;
constexpr double kHighEnd = -1;

Coefficients normalised(double b0, double b1, double b2, double a0, double a1, double a2)
{
    return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

/// The cookbook's A: the square root of the linear gain.
double amplitudeOf(double gain)
{
    return decibelsToGain(gain / 2);
}

double alphaOfBandwidth(double w, double octaves)
{
    return std::sin(w) * std::sinh(std::numbers::ln2 / 2 * octaves * w / std::sin(w));
}

Coefficients peak(double w, double gain, double alpha)
{
    const double a = amplitudeOf(gain);
    return normalised(1 + alpha * a, -2 * std::cos(w), 1 - alpha * a, 1 + alpha / a, -2 * std::cos(w), 1 - alpha / a);
}

Coefficients shelf(double end, double w, double gain, double slope)
{
    const double a = amplitudeOf(gain);
    const double cosine = end * std::cos(w);
    const double betaSine = std::sqrt((a * a + 1) / slope - (a - 1) * (a - 1)) * std::sin(w);
    const double zeros = (a + 1) - (a - 1) * cosine;
    const double poles = (a + 1) + (a - 1) * cosine;
    return normalised(a * (zeros + betaSine), end * 2 * a * ((a - 1) - (a + 1) * cosine), a * (zeros - betaSine),
                      poles + betaSine, end * -2 * ((a - 1) + (a + 1) * cosine), poles - betaSine);
}

Coefficients pass(double end, double w, double bandwidth)
{
    const double alpha = alphaOfBandwidth(w, bandwidth);
    const double level = 1 - end * std::cos(w);
    return normalised(level / 2, end * level, level / 2, 1 + alpha, -2 * std::cos(w), 1 - alpha);
}

} // namespace

void BiquadFilter::initialize(const Coefficients& initial)
{
    *this = {};
    coefficients = initial;
}

void BiquadFilter::setEnabled(bool on)
{
    if (on && !enabled)
        reset();
    enabled = on;
}

double BiquadFilter::tick(double x)
{
    const auto& [b0, b1, b2, a1, a2] = coefficients;
    const auto [x1, x2, y1, y2] = history;
    const double y = flushTiny(b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2);
    history = {x, x1, y, y1};
    return y;
}

template <class Design>
void BiquadFilter::design(double frequency, Design atAngle)
{
    coefficients = frequency == 0 ? Coefficients() : atAngle(2 * std::numbers::pi * frequency / sampleRate);
}

void BiquadFilter::designPeak(double frequency, double gain, double q)
{
    design(frequency, [&](double w) { return peak(w, gain, std::sin(w) / (2 * q)); });
}

void BiquadFilter::designPeakBandwidth(double frequency, double gain, double bandwidth)
{
    // Our own correction of the bandwidth, which narrows the band towards half the sample rate.
    const double t = frequency / sampleRate;
    const double correction = (2.1098 - t * (0.23494 + 6.5695 * t)) / 2;
    design(frequency, [&](double w) { return peak(w, gain, alphaOfBandwidth(w, bandwidth * correction)); });
}

void BiquadFilter::designLowShelf(double frequency, double gain, double slope)
{
    design(frequency, [&](double w) { return shelf(kLowEnd, w, gain, slope); });
}

void BiquadFilter::designHighShelf(double frequency, double gain, double slope)
{
    design(frequency, [&](double w) { return shelf(kHighEnd, w, gain, slope); });
}

void BiquadFilter::designHighPass(double frequency, double bandwidth)
{
    design(frequency, [&](double w) { return pass(kHighEnd, w, bandwidth); });
}

void BiquadFilter::designLowPass(double frequency, double bandwidth)
{
    design(frequency, [&](double w) { return pass(kLowEnd, w, bandwidth); });
}

} // namespace limiter
