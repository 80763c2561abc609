#include "bench/AudioLoad.h"
#include "bench/SpeedTarget.h"

namespace bench {
namespace {

void limiterNoise(benchmark::State& state)
{
    timePlugin(state, MODULE_DIR "/limiter.so", Signal::Noise);
}

void limiterSilence(benchmark::State& state)
{
    timePlugin(state, MODULE_DIR "/limiter.so", Signal::Silence);
}

void sc4(benchmark::State& state)
{
    timeYardstick(state, "sc4_1882.so", "sc4");
}

BENCHMARK(limiterNoise);
BENCHMARK(limiterSilence);
BENCHMARK(sc4);

const SpeedTarget kNoise("limiterNoise", 2, "sc4");
const SpeedTarget kSilence("limiterSilence", 1.1, "limiterNoise");

} // namespace
} // namespace bench
