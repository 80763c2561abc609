#include "reverb/editor/logic/GraphAxes.h"

#include <cmath>
#include <complex>
#include <numbers>

namespace reverb {

namespace {

constexpr double kLowestFrequency = 10.0;
constexpr double kTopFrequency = 20000.0;

// Above these rates the axis reaches twice and four times as high.
constexpr int kDoubleRate = 50000;
constexpr int kQuadRate = 100000;

// A filter's zero lies infinitely far down; this is far enough outside any graph.
constexpr double kFarthestPixel = 4096.0;

// Without steps, rounding noise would make a flat curve hop between the two rows on either side of 0 dB.
constexpr double kStepsPerDecibel = 128.0;

int nearestPixel(double position)
{
    return static_cast<int>(std::floor(std::fmin(std::fmax(position, -kFarthestPixel), kFarthestPixel) + 0.5));
}

} // namespace

GraphAxes::GraphAxes(int height) : centre(height / 2.0 - 0.5) {}

int GraphAxes::getRateMultiplier() const
{
    // The view takes whole hertz, and widens a little below the rates at which the engine doubles its lines.
    const int hertz = static_cast<int>(sampleRate);
    return hertz > kQuadRate ? 4 : hertz > kDoubleRate ? 2 : 1;
}

double GraphAxes::getDecades() const
{
    return std::log10(kTopFrequency * getRateMultiplier() / kLowestFrequency);
}

double GraphAxes::xToFrequency(int x) const
{
    return kLowestFrequency * std::pow(10.0, x * getDecades() / kPoints);
}

int GraphAxes::frequencyToX(double frequency) const
{
    return nearestPixel(std::log10(frequency / kLowestFrequency) * kPoints / getDecades());
}

double GraphAxes::yToGain(int y) const
{
    return (centre - y) / getPixelsPerDecibel();
}

int GraphAxes::gainToY(double gain) const
{
    return nearestPixel(centre - gain * getPixelsPerDecibel());
}

GraphAxes::Response GraphAxes::computeBandResponse(const Biquad& filter) const
{
    const double ratio = std::pow(10.0, getDecades() / (kPoints - 1));
    double angle = 2.0 * std::numbers::pi * kLowestFrequency / sampleRate;
    Response response{};
    for (double& decibels : response) {
        const std::complex<double> delay = std::polar(1.0, -angle);
        const auto numerator = filter.b0 + delay * (filter.b1 + delay * filter.b2);
        const auto denominator = 1.0 + delay * (filter.a1 + delay * filter.a2);
        const double exact = 10.0 * std::log10(std::norm(numerator) / std::norm(denominator));
        decibels = std::round(exact * kStepsPerDecibel) / kStepsPerDecibel;
        angle *= ratio;
    }
    return response;
}

} // namespace reverb
