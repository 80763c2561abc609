#include "limiter/dsp/DynamicsChannel.h"

#include <limits>
#include <numbers>

namespace limiter {
namespace {

constexpr double kLimiterEnvelopeMin = 0.17734901069826;
constexpr double kLimiterEnvelopeMax = 0.317;

/// The pre-filter is designed for the nearest usual rate, not for the true one.
struct RateBand
{
    double below;
    double nominalRate;
    double radius;
};

constexpr RateBand kRateBands[] = {
    {46000, 44100, 0.9997},   {60000, 48000, 0.9997},    {90000, 88200, 0.99985},
    {150000, 96000, 0.99985}, {180000, 176400, 0.99993}, {std::numeric_limits<double>::infinity(), 192000, 0.99993},
};

/// Zeros at 2.5 Hz and poles at 10 Hz on one radius: -20 dB at 0 Hz, a bump near 10 Hz and flat from 100 Hz up.
BiquadFilter::Coefficients preFilterFor(double rate)
{
    const RateBand& band = *std::find_if(std::begin(kRateBands), std::end(kRateBands) - 1,
                                         [&](const RateBand& candidate) { return rate < candidate.below; });
    const auto pairAt = [&](double frequency) {
        return -2 * band.radius * std::cos(2 * std::numbers::pi * frequency / band.nominalRate);
    };
    const double radiusSquared = band.radius * band.radius;
    return {.b0 = 1, .b1 = pairAt(2.5), .b2 = radiusSquared, .a1 = pairAt(10), .a2 = radiusSquared};
}

} // namespace

void DynamicsChannel::reset()
{
    DynamicsChannel::setSampleRate(44100);
    envelope = reduction = 0;
    attackCoeff = releaseCoeff = 0;
    holdValue = detectorFloor = 0;
    gain = inputGain = outputGain = 1;
    envelopeMin = 0;
    envelopeMax = 1;
    limiterMode = false;
}

void DynamicsChannel::setSampleRate(double rate)
{
    sampleRate = rate;
    preFilter.setSampleRate(rate);
    preFilter.setCoefficients(preFilterFor(rate));
}

void DynamicsChannel::setMode(bool limiter)
{
    limiterMode = limiter;
    envelopeMin = limiter ? kLimiterEnvelopeMin : 0;
    envelopeMax = limiter ? kLimiterEnvelopeMax : 1;
    setHold(holdValue);
}

void DynamicsChannel::setHold(double hold)
{
    holdValue = hold;
    detectorFloor = 0;
}

double DynamicsChannel::coefficientFor(double milliseconds) const
{
    // After the given time, a fifth of a step is still to go.
    constexpr double kRemainder = 0.2;
    if (milliseconds == 0)
        return 0;
    return std::min(std::exp(std::log(kRemainder) / (milliseconds * 0.001 * sampleRate)), 1.0);
}

double DynamicsChannel::processSample(double x)
{
    return runGainCell(*this, preFilter.tick(x));
}

double DynamicsChannel::gainCurve(double u) const
{
    constexpr std::array kLimiter{0.08512190579, -0.4149085134, 0.5088584607};
    constexpr std::array kCompressor{0.001234472878, -0.01746746773, 0.1235800474,
                                     -0.4533972164,  0.8177381699,   -0.572548868};
    return limiterMode ? std::min(64 * polynomial(u, kLimiter), 1.0) : 819.2 * polynomial(u, kCompressor);
}

double DynamicsChannel::reductionCurve(double level) const
{
    constexpr double kReductionScale = 30;
    if (!limiterMode)
        return std::clamp(kReductionScale * level, 0.207, 10.9);

    constexpr std::array kLimiter{1844.5089291,    -47641.071069,     504483.106709,  -2798982.4877548,
                                  8566438.5355616, -13687865.6391838, 8915852.3553045};
    const double x = level > kLimiterEnvelopeMax ? kLimiterEnvelopeMax + (level - kLimiterEnvelopeMax) / 2
                                                 : std::max(level, 0.165958);
    return std::clamp(polynomial(x, kLimiter), 0.213, 20.0);
}

double DynamicsChannel::meterCurve(double amount) const
{
    return polynomial(amount, std::array{0.0134, 0.2218, -0.0236, 0.0012});
}

} // namespace limiter
