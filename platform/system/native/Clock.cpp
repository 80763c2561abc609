#include "platform/system/Clock.h"

#include <atomic>
#include <thread>

namespace sys {
namespace {

// Only sleeping moves this clock, which makes every timing in a test exact.
std::atomic<std::uint32_t> now;

} // namespace

void sleepFor(std::chrono::milliseconds duration)
{
    now += static_cast<std::uint32_t>(duration.count());
    std::this_thread::yield();
}

std::uint32_t tickCount()
{
    return now;
}

} // namespace sys
