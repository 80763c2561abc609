#include "platform/system/Clock.h"

#include <array>
#include <atomic>
#include <ctime>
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

std::string localDateAndTime()
{
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    std::array<char, 80> text{};
    return {text.data(), std::strftime(text.data(), text.size(), "%x %X", &local)};
}

} // namespace sys
