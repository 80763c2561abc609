#include "platform/vst/Entry.h"

#include "platform/vst/FloatEnvironment.h"

namespace vst {

AEffect* instantiate(HostCallback host, const EffectFactory& createEffect) noexcept
{
    if (!host || host(nullptr, HostOpcode::Version, 0, 0, nullptr, 0) == 0)
        return nullptr;

    const FloatEnvironment environment;
    try {
        return createEffect(host).release()->getAeffect();
    } catch (...) {
        return nullptr;
    }
}

} // namespace vst
