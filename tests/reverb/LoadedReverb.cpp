#include "tests/reverb/Reverb.h"

namespace reverb {

support::PluginHost loadReverb(const support::HostTraits& traits)
{
    return support::PluginHost(REVERB_PATH, traits);
}

} // namespace reverb
