#include "bench/SpeedTarget.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace bench {
namespace {

std::vector<const SpeedTarget*>& speedTargets()
{
    static std::vector<const SpeedTarget*> targets;
    return targets;
}

/// Keeps each benchmark's median processor time, in nanoseconds an iteration.
class MedianCollector : public benchmark::BenchmarkReporter
{
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedCPUTime();
        }
    }

    std::map<std::string, double> medians;
};

/// Prints one row and tells whether the target is met. One that was not measured is not met.
bool report(const SpeedTarget& target, const std::map<std::string, double>& medians)
{
    const auto subject = medians.find(target.subject);
    const auto yardstick = medians.find(target.yardstick);
    if (subject == medians.end() || yardstick == medians.end()) {
        std::printf("%-24s not measured\n", target.subject);
        return false;
    }
    const double ratio = subject->second / yardstick->second;
    const bool met = ratio <= target.atMost;
    std::printf("%-24s %10.0f  %-24s %10.0f  %6.2f  %6.2f  %s\n", target.subject, subject->second, target.yardstick,
                yardstick->second, ratio, target.atMost, met ? "met" : "MISSED");
    return met;
}

} // namespace

SpeedTarget::SpeedTarget(const char* subject, double atMost, const char* yardstick) noexcept
    : subject(subject), atMost(atMost), yardstick(yardstick)
{
    speedTargets().push_back(this);
}

} // namespace bench

int main(int argc, char** argv)
{
    // Many short runs in random order, so that a busy moment on the machine hits both sides of a ratio alike.
    std::vector<std::string> arguments{argv[0], "--benchmark_repetitions=15", "--benchmark_min_time=0.1",
                                       "--benchmark_enable_random_interleaving"};
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    std::vector<char*> pointers;
    pointers.reserve(arguments.size());
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    int count = static_cast<int>(pointers.size());
    benchmark::Initialize(&count, pointers.data());

    bench::MedianCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    std::printf("%-24s %10s  %-24s %10s  %6s  %6s\n", "benchmark", "ns", "yardstick", "ns", "ratio", "target");
    bool allMet = true;
    for (const bench::SpeedTarget* target : bench::speedTargets())
        allMet &= bench::report(*target, collector.medians);
    return allMet ? EXIT_SUCCESS : EXIT_FAILURE;
}
