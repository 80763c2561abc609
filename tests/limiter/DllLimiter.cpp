#include "tests/limiter/Limiter.h"

namespace limiter {

support::PluginHost loadLimiter(const support::HostTraits& traits)
{
    return support::PluginHost(DIST_DIR "/RX40031 4821.dll", traits);
}

} // namespace limiter
