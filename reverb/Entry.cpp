#include "platform/vst/Entry.h"

#include "reverb/effect/ReverbEffect.h"

extern "C" vst::AEffect* VSTPluginMain(vst::HostCallback host)
{
    return vst::instantiate(host, reverb::createEffectInstance);
}
