#include "reverb/dsp/EqDesign.h"

#include <cmath>

namespace reverb {
namespace {

// Near 0 dB the designs subtract almost equal numbers, which leaves too little of a double.
using Real = long double;

// These are rounded as they always have been: sessions that users have saved must keep their sound.
constexpr Real kTwoPi = 6.2831853071796;
constexpr Real kHalfPi = 1.5707963267949;
constexpr Real kPiSquared = 9.8696044010894;
constexpr Real kPiToTheFourth = 97.40909103400327;
constexpr Real kCoarsePi = 3.1415927;
constexpr Real kCoarseRootTwo = 1.4142136;
constexpr Real kNepersPerDb = 0.1151292546497;
constexpr Real kHalfNepersPerDb = 0.057564627;

Real square(Real x)
{
    return x * x;
}

Real fourthRoot(Real x)
{
    return std::sqrt(std::sqrt(x));
}

/// c0 + c1 z^-1 + c2 z^-2.
struct Quadratic
{
    Real c0, c1, c2;
};

Biquad ratio(const Quadratic& numerator, const Quadratic& denominator)
{
    const auto normalised = [&](Real coefficient) { return static_cast<double>(coefficient / denominator.c0); };
    return {normalised(numerator.c0), normalised(numerator.c1), normalised(numerator.c2), normalised(denominator.c1),
            normalised(denominator.c2)};
}

/// The bilinear transform of a s^2 + b s + c.
Quadratic bilinear(Real a, Real b, Real c)
{
    return {a + b + c, 2 * (c - a), a - b + c};
}

Quadratic butterworth(Real corner)
{
    return bilinear(1, kCoarseRootTwo * corner, square(corner));
}

Biquad designHighPass(Real corner)
{
    return ratio(bilinear(1, 0, 0), butterworth(corner));
}

Biquad designLowPass(Real corner)
{
    return ratio(bilinear(0, 0, square(corner)), butterworth(corner));
}

Biquad designLowShelf(Real corner, Real gainDb)
{
    const Real rootOfGain = std::exp(gainDb * kHalfNepersPerDb);
    return rootOfGain > 1 ? ratio(butterworth(corner * rootOfGain), butterworth(corner))
                          : ratio(butterworth(corner), butterworth(corner / rootOfGain));
}

/// A gain as the bump and the high shelf take it: they design a boost, and a cut is the inverse of that.
struct Boost
{
    explicit Boost(Real gainDb) : gain(std::exp(gainDb * kNepersPerDb))
    {
        // At unity the formulas divide 0 by 0.
        constexpr Real kUnityTolerance = 0.0001;
        constexpr Real kJustAboveUnity = 1.00000001;
        if (std::abs(gain - 1) < kUnityTolerance)
            gain = kJustAboveUnity;
        inverted = gain < 1;
        if (inverted)
            gain = 1 / gain;
    }

    /// From the analogue prototype (g1 s^2 + b s + w2) / (s^2 + a s + w2).
    Biquad filter(Real g1, Real w2, Real a, Real b) const
    {
        const Quadratic zeros = bilinear(g1, b, w2);
        const Quadratic poles = bilinear(1, a, w2);
        return inverted ? ratio(poles, zeros) : ratio(zeros, poles);
    }

    Real gain;
    bool inverted = false;
};

/// A bump that has the analogue filter's gain g1 at half the sample rate, so that it keeps its shape up there.
/// w0 is the centre in radians a sample, and warpedCentre is where the prototype has it.
Biquad designPeak(Real w0, Real warpedCentre, Real q, const Boost& boost)
{
    const Real g = boost.gain;
    const Real g2 = square(g);
    const Real scaledQ = q / std::sqrt(g);
    const auto analoguePowerAt = [&](Real frequencySquared) {
        const Real skirt = square(square(w0) - frequencySquared) * square(scaledQ) * g;
        return (g2 * square(w0) * frequencySquared + skirt) / (square(w0) * frequencySquared + skirt);
    };
    const Real g1Squared = analoguePowerAt(kPiSquared);
    const Real g1 = std::sqrt(g1Squared);

    // The width is measured at the power gb. An upper edge too near half the sample rate is measured further in.
    Real gb = g;
    Real width = w0 / scaledQ;
    const Real highestEdge = w0 / 2 + kHalfPi;
    if (highestEdge < (std::sqrt(4 * square(scaledQ) + 1) + 1) * width / 2) {
        gb = analoguePowerAt(square(highestEdge));
        width = highestEdge - square(w0) / highestEdge;
    }
    if (g2 - gb <= 0 || gb - g1Squared <= 0)
        return {};

    const Real w2 = std::sqrt((g2 - g1Squared) / (g2 - 1)) * square(warpedCentre);
    const Real warpedWidth = (std::sqrt((gb - 1) / (gb - g1Squared)) * w2 + 1) * width / 2;
    const Real e1 =
        square(warpedWidth) * (gb - g1Squared) - 2 * w2 * ((gb - g1) - std::sqrt((gb - g1Squared) * (gb - 1)));
    const Real e2 = 2 * w2 * ((g2 - g1) - std::sqrt((g2 - g1Squared) * (g2 - 1)));
    return boost.filter(g1, w2, std::sqrt((e1 + e2) / (g2 - gb)), std::sqrt((e1 * g2 + e2 * gb) / (g2 - gb)));
}

/// A shelf that meets the analogue filter at half the sample rate, where its gain is g1, and at two points below.
Biquad designHighShelf(Real w0, const Boost& boost)
{
    const Real g = boost.gain;
    const Real corner = w0 / fourthRoot(g);
    const Real x = square(square(corner)) * g;
    const Real g1 = std::sqrt((square(g) * kPiToTheFourth + x) / (x + kPiToTheFourth));
    const Real rootG1 = std::sqrt(g1);

    const auto halfAngleAtPower = [&](Real power) {
        return fourthRoot((1 - power) * g / (power - square(g))) * corner / 2;
    };
    const Real upperAngle = halfAngleAtPower(g1);
    const Real upper = std::tan(upperAngle);
    const Real lower = std::tan(halfAngleAtPower(rootG1));

    const Real w2 = rootG1 * upperAngle * upper;
    const Real c = upperAngle * upper / rootG1;
    const Real p = square(upper);
    const Real r = square(lower);
    const Real i2 = 1 / g1;
    const Real i3 = 1 / (rootG1 * g1);
    const Real bTerms = i2 * p * square(c - r) - square(c - p) * r * i3 + (r - p) * (square(w2) - p * r) * i2 * i3;
    const Real aTerms = i2 * r * square(w2 - p) - square(w2 - r) * p * i3 + (p - r) * (square(c) - p * r);
    const auto solve = [&](Real terms) { return std::sqrt(terms / (i3 - i2)) / (upper * lower); };
    return boost.filter(g1, w2, solve(aTerms), solve(bTerms) * g1);
}

Biquad designLowBand(const EqSettings& settings, Real cyclesPerSample)
{
    if (settings.type == EqType::Roll)
        return designHighPass(std::tan(cyclesPerSample * kCoarsePi));
    if (settings.type == EqType::Shelf)
        return designLowShelf(std::tan(cyclesPerSample * kCoarsePi), settings.gainDb);
    // This far down the centre needs no warping.
    const Real w0 = cyclesPerSample * kTwoPi;
    return designPeak(w0, w0 / 2, settings.q, Boost(settings.gainDb));
}

/// Also for the three middle bands, which are its bump.
Biquad designHighBand(const EqSettings& settings, Real cyclesPerSample)
{
    if (settings.type == EqType::Roll)
        return designLowPass(std::tan(cyclesPerSample * kCoarsePi));
    const Real w0 = cyclesPerSample * kTwoPi;
    if (settings.type == EqType::Shelf)
        return designHighShelf(w0, Boost(settings.gainDb));
    return designPeak(w0, std::tan(w0 / 2), settings.q, Boost(settings.gainDb));
}

bool isFiniteAndStable(const Biquad& filter)
{
    // A centre at exactly half the sample rate puts a pole on the unit circle, and rounding must not pass it as inside.
    constexpr double kMargin = 1e-12;
    return std::isfinite(filter.b0 + filter.b1 + filter.b2) && filter.a2 < 1 - kMargin &&
           std::abs(filter.a1) < 1 + filter.a2 - kMargin;
}

} // namespace

Biquad designBand(EqPosition position, const EqSettings& settings, double sampleRate)
{
    if (!settings.in)
        return {};
    const auto design = position == EqPosition::Lf ? designLowBand : designHighBand;
    const Biquad filter = design(settings, static_cast<Real>(settings.frequency) / sampleRate);
    return isFiniteAndStable(filter) ? filter : Biquad{};
}

} // namespace reverb
