#pragma once

#include <benchmark/benchmark.h>

#include <string>

// Each iteration of an audio benchmark is one stereo block of 256 frames at 48 kHz.

namespace bench {

enum class Signal
{
    Noise,
    Silence, ///< a minute after the noise has stopped, when decays would have become denormal
};

/// Times one of our effect modules at its default settings.
void timePlugin(benchmark::State& state, const std::string& modulePath, Signal signal);

/// Times a LADSPA effect on the same noise.
void timeYardstick(benchmark::State& state, const std::string& library, const std::string& label);

} // namespace bench
