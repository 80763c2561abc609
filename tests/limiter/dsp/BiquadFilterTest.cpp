#include "limiter/dsp/BiquadFilter.h"

#include <gtest/gtest.h>

#include <complex>
#include <functional>
#include <numbers>

namespace limiter {
namespace {

constexpr double kRate = 48000;

/// In decibels, from the impulse response.
double responseAt(BiquadFilter filter, double frequency)
{
    std::complex<double> sum;
    for (int n = 0; n < 8192; ++n)
        sum += filter.tick(n == 0) * std::polar(1.0, -2 * std::numbers::pi * frequency * n / kRate);
    return 20 * std::log10(std::max(std::abs(sum), 1e-5));
}

TEST(BiquadFilter, EachDesignHasItsShapeAndPassesThroughAtZeroHertz)
{
    const struct
    {
        const char* name;
        std::function<void(BiquadFilter&, double)> design;
        double atZero, atCorner, atNyquist;
    } cases[] = {
        {"peak", [](auto& filter, double f) { filter.designPeak(f, 9, 2); }, 0, 9, 0},
        {"peak by bandwidth", [](auto& filter, double f) { filter.designPeakBandwidth(f, -6, 1); }, 0, -6, 0},
        {"low shelf", [](auto& filter, double f) { filter.designLowShelf(f, 12, 1); }, 12, 6, 0},
        {"high shelf", [](auto& filter, double f) { filter.designHighShelf(f, -8, 0.7); }, 0, -4, -8},
        // A bandwidth of 1.9 octaves is the Butterworth response.
        {"high pass", [](auto& filter, double f) { filter.designHighPass(f, 1.9); }, -100, -3.04, 0},
        {"low pass", [](auto& filter, double f) { filter.designLowPass(f, 1.9); }, 0, -3.04, -100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BiquadFilter filter;
        filter.setSampleRate(kRate);
        c.design(filter, 1000);
        EXPECT_NEAR(responseAt(filter, 0), c.atZero, 0.01);
        EXPECT_NEAR(responseAt(filter, 1000), c.atCorner, 0.01);
        EXPECT_NEAR(responseAt(filter, kRate / 2), c.atNyquist, 0.01);

        c.design(filter, 0);
        EXPECT_EQ(filter.tick(0.3), 0.3);
    }
}

TEST(BiquadFilter, APeakByBandwidthHasHalfItsGainAtTheCorrectedBandEdges)
{
    BiquadFilter filter;
    filter.setSampleRate(kRate);
    filter.designPeakBandwidth(480, 12, 2);
    const double halfWidth = std::exp2(1.0534);
    EXPECT_NEAR(responseAt(filter, 480 * halfWidth), 6, 0.02);
    EXPECT_NEAR(responseAt(filter, 480 / halfWidth), 6, 0.02);
}

TEST(BiquadFilter, ADecayEndsInExactZeroAndSwitchingOnForgetsIt)
{
    BiquadFilter filter;
    filter.initialize({.a1 = -0.5});
    double last = filter.tick(1);

    BiquadFilter switched = filter;
    switched.setEnabled(false);
    EXPECT_EQ(switched.tick(0), 0.5);
    switched.setEnabled(true);
    EXPECT_EQ(switched.tick(0), 0);

    for (int n = 0; n < 60; ++n)
        last = filter.tick(0);
    EXPECT_EQ(last, 0);
}

} // namespace
} // namespace limiter
