#include "tests/reverb/CommonPluginCode/ObstructSaving.h"

#include <sys/resource.h>

#include <csignal>

namespace reverb {

// As good as a full disk: no file can grow beyond a few bytes.
std::shared_ptr<void> obstructSaving(const std::string& /*path*/)
{
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit tight{.rlim_cur = 100, .rlim_max = usual.rlim_max};
    setrlimit(RLIMIT_FSIZE, &tight);
    std::signal(SIGXFSZ, SIG_IGN);
    return {nullptr, [usual](void*) { setrlimit(RLIMIT_FSIZE, &usual); }};
}

} // namespace reverb
