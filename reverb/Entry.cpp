#include "platform/vst/Entry.h"

#include "reverb/editor/ReverbEditor.h"

namespace {

std::unique_ptr<vst::AudioEffect> createEffectWithEditor(vst::HostCallback host)
{
    auto effect = reverb::createEffectInstance(host);
    effect->attachEditor(std::make_unique<reverb::CReverbEditor>(*effect));
    return effect;
}

} // namespace

extern "C" vst::AEffect* VSTPluginMain(vst::HostCallback host)
{
    return vst::instantiate(host, createEffectWithEditor);
}
