#pragma once

#include "limiter/effect/Parameters.h"
#include "tests/support/plugin/PluginHost.h"

namespace limiter {

class EffectBase;

/// A host with the limiter in it: the real DLL in a Wine test, the linked effect in a native one.
support::PluginHost loadLimiter(const support::HostTraits& traits = {});

/// The object behind the host's record, in a native test.
EffectBase& effectIn(const support::PluginHost& host);

/// The normalised value of a Recovery setting.
constexpr float recoverySetting(int recovery)
{
    return static_cast<float>(recovery - 1) / 5.01f;
}

} // namespace limiter
