#include "platform/vst/Entry.h"

#include "limiter/effect/LimiterEffect.h"

extern "C" vst::AEffect* VSTPluginMain(vst::HostCallback host)
{
    return vst::instantiate(host, limiter::createEffectInstance);
}
