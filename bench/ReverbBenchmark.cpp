#include "bench/AudioLoad.h"
#include "bench/SpeedTarget.h"

namespace bench {
namespace {

void reverbNoise(benchmark::State& state)
{
    timePlugin(state, MODULE_DIR "/reverb.so", Signal::Noise);
}

void reverbSilence(benchmark::State& state)
{
    timePlugin(state, MODULE_DIR "/reverb.so", Signal::Silence);
}

void zitaReverb(benchmark::State& state)
{
    timeYardstick(state, "zita-reverbs.so", "zita-reverb");
}

BENCHMARK(reverbNoise);
BENCHMARK(reverbSilence);
BENCHMARK(zitaReverb);

const SpeedTarget kNoise("reverbNoise", 1.4, "zitaReverb");
const SpeedTarget kSilence("reverbSilence", 1.1, "reverbNoise");

} // namespace
} // namespace bench
