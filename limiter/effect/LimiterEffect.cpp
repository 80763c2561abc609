#include "limiter/effect/LimiterEffect.h"

#include "limiter/effect/LimiterKernel.h"
#include "limiter/effect/Parameters.h"

namespace limiter {
namespace {

constexpr ParameterInfo kParameters[kParameterCount] = {
    {.name = "Type", .unit = ParameterUnit::Indexed, .minValue = 0, .maxValue = kLimiter, .defaultValue = kCompressor},
    {.name = "Recovery",
     .unit = ParameterUnit::Indexed,
     .minValue = 1,
     .maxValue = kSlowestRecovery,
     .defaultValue = 4},
    {.name = "Hold", .unit = ParameterUnit::Generic, .minValue = -1, .maxValue = 1, .defaultValue = 0},
    {.name = "Output", .unit = ParameterUnit::Decibels, .minValue = -10, .maxValue = 10, .defaultValue = 0},
};

} // namespace

LimiterEffect::LimiterEffect(vst::HostCallback host) : EffectBase(host, kParameterCount, 0) {}

ParameterInfo LimiterEffect::fillParameterInfo(int index) const
{
    return kParameters[index];
}

ParameterError LimiterEffect::getParameterValueStrings(int scope, int index, std::vector<std::string>& strings) const
{
    ParameterInfo info;
    if (const ParameterError error = getParameterInfo(scope, index, info); error != ParameterError::None)
        return error;
    if (index != kType)
        return ParameterError::NoValueStrings;
    strings = splitValueStrings("Compressor|Limiter", '|');
    return ParameterError::None;
}

std::unique_ptr<KernelRoot> LimiterEffect::newKernel()
{
    return std::make_unique<LimiterKernel>(*this);
}

void LimiterEffect::setParameterValue(int index, float value)
{
    EffectBase::setParameterValue(index, value);

    // These two move the needle's resting place, which must be right even if the host sends no further block.
    if (KernelRoot* kernel = firstKernel(); kernel && (index == kType || index == kHold)) {
        kernel->parameterChanged(index);
        kernel->updateMeterIdleValue();
    }
}

std::unique_ptr<LimiterEffect> createEffectInstance(vst::HostCallback host)
{
    auto effect = std::make_unique<LimiterEffect>(host);
    effect->setParametersToDefaults();
    return effect;
}

} // namespace limiter
