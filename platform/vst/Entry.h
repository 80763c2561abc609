#pragma once

#include "platform/vst/AudioEffect.h"

#include <functional>
#include <memory>

namespace vst {

using EffectFactory = std::function<std::unique_ptr<AudioEffect>(HostCallback)>;

/// The body of a plug-in's VSTPluginMain: makes an effect and hands it over to the host, who ends its life with the
/// Close request. Null when the host tells no version or the effect cannot be made.
AEffect* instantiate(HostCallback host, const EffectFactory& createEffect) noexcept;

} // namespace vst
