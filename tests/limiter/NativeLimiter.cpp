#include "limiter/effect/LimiterEffect.h"
#include "platform/vst/Entry.h"
#include "tests/limiter/Limiter.h"

namespace limiter {

support::PluginHost loadLimiter(const support::HostTraits& traits)
{
    return support::PluginHost([](vst::HostCallback host) { return vst::instantiate(host, createEffectInstance); },
                               traits);
}

EffectBase& effectIn(const support::PluginHost& host)
{
    return static_cast<EffectBase&>(*static_cast<vst::AudioEffect*>(host.effect().object));
}

} // namespace limiter
