#include "limiter/dsp/DynamicsChannelB.h"

#include <tuple>

namespace limiter {
namespace {

constexpr double kLimiterEnvelopeMin = 0.057562547;
constexpr double kCompressorEnvelopeMin = 0.0105955608508;
constexpr double kEnvelopeMax = 0.11;

} // namespace

void DynamicsChannelB::reset()
{
    const std::pair range(envelopeMin, envelopeMax);
    DynamicsChannel::reset();
    std::tie(envelopeMin, envelopeMax) = range;
}

void DynamicsChannelB::setMode(bool limiter)
{
    limiterMode = limiter;
    envelopeMin = limiter ? kLimiterEnvelopeMin : kCompressorEnvelopeMin;
    envelopeMax = kEnvelopeMax;
    setHold(holdValue);
}

void DynamicsChannelB::setHold(double hold)
{
    // At Hold 1 the floor is the bottom of the envelope's range, and so holds nothing.
    constexpr std::array kLimiterFloor{kLimiterEnvelopeMin, 0.042952359, -0.009514906};
    constexpr std::array kCompressorFloor{kCompressorEnvelopeMin, -0.0045866825524, 0.0939911217016};
    holdValue = hold;
    detectorFloor = polynomial((1 - hold) / 2, limiterMode ? kLimiterFloor : kCompressorFloor);
}

} // namespace limiter
