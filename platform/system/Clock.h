#pragma once

#include <chrono>
#include <cstdint>

namespace sys {

/// Blocks the calling thread. The native build only moves the clock on, so no test waits for a drive in real time.
void sleepFor(std::chrono::milliseconds duration);

/// Milliseconds since an arbitrary start. It wraps after 49 days, so compare differences.
std::uint32_t tickCount();

} // namespace sys
