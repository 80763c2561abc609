#include "limiter/effect/LimiterEffect.h"
#include "platform/vst/Entry.h"

/// The entry of the measurement module: the effect alone.
extern "C" [[gnu::visibility("default")]] vst::AEffect* VSTPluginMain(vst::HostCallback host)
{
    return vst::instantiate(host, limiter::createEffectInstance);
}
