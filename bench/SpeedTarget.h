#pragma once

namespace bench {

/// A promise that one benchmark takes at most so many times as long as another, measured in the same run.
/// Define one at namespace scope beside the benchmarks that it names.
struct SpeedTarget
{
    SpeedTarget(const char* subject, double atMost, const char* yardstick) noexcept;

    const char* subject;
    double atMost;
    const char* yardstick;
};

} // namespace bench
