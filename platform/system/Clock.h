#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace sys {

/// Blocks the calling thread. The native build only moves the clock on, so no test waits for a drive in real time.
void sleepFor(std::chrono::milliseconds duration);

/// Milliseconds since an arbitrary start. It wraps after 49 days, so compare differences.
std::uint32_t tickCount();

/// The time of day after the date, in the user's short date and long time format.
std::string localDateAndTime();

} // namespace sys
