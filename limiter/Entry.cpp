#include "platform/vst/Entry.h"

#include "limiter/editor/LimiterEditor.h"
#include "limiter/effect/LimiterEffect.h"

extern "C" vst::AEffect* VSTPluginMain(vst::HostCallback host)
{
    return vst::instantiate(host, [](vst::HostCallback callback) {
        auto effect = limiter::createEffectInstance(callback);
        effect->setEditor(std::make_unique<limiter::LimiterEditor>(*effect));
        return effect;
    });
}
