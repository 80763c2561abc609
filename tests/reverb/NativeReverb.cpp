#include "platform/vst/Entry.h"
#include "reverb/effect/ReverbEffect.h"
#include "tests/reverb/Reverb.h"

namespace reverb {

support::PluginHost loadReverb(const support::HostTraits& traits)
{
    return support::PluginHost([](vst::HostCallback host) { return vst::instantiate(host, createEffectInstance); },
                               traits);
}

CReverbEffect& effectIn(const support::PluginHost& host)
{
    return static_cast<CReverbEffect&>(*static_cast<vst::AudioEffect*>(host.effect().object));
}

} // namespace reverb
