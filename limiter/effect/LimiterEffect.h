#pragma once

#include "limiter/effect/EffectBase.h"

#include <memory>

namespace limiter {

/// The product: Type, Recovery, Hold and Output over one LimiterKernel for each channel.
class LimiterEffect final : public EffectBase
{
public:
    explicit LimiterEffect(vst::HostCallback host);

    ParameterError getParameterValueStrings(int scope, int index, std::vector<std::string>& strings) const override;

private:
    ParameterInfo fillParameterInfo(int index) const override;
    std::unique_ptr<KernelRoot> newKernel() override;
    void setParameterValue(int index, float value) override;
};

/// A limiter at its default settings, without an editor.
std::unique_ptr<LimiterEffect> createEffectInstance(vst::HostCallback host);

} // namespace limiter
