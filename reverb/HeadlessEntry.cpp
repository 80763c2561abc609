#include "platform/vst/Entry.h"
#include "reverb/effect/ReverbEffect.h"

/// The entry of the measurement module: the effect alone.
extern "C" [[gnu::visibility("default")]] vst::AEffect* VSTPluginMain(vst::HostCallback host)
{
    return vst::instantiate(host, reverb::createEffectInstance);
}
