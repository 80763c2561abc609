#include "bench/AudioLoad.h"

#include "bench/LadspaEffect.h"
#include "tests/support/plugin/PluginHost.h"

#include <array>

namespace bench {
namespace {

constexpr int kSampleRate = 48000;
constexpr int kBlockSize = 256;
constexpr int kBlocksPerSecond = kSampleRate / kBlockSize;

/// Feeds an effect a second of audio over and over: too much for the branch predictor to learn by heart.
class Feed
{
public:
    explicit Feed(Signal signal)
        : input(signal == Signal::Noise ? support::noise(kSampleRate, 0.5f) : support::silence(kSampleRate))
    {}

    template <class Process>
    void nextBlock(Process process)
    {
        const int frame = block++ % kBlocksPerSecond * kBlockSize;
        std::array inputs{&input[0][frame], &input[1][frame]};
        std::array outputs{output[0].data(), output[1].data()};
        process(inputs, outputs);
    }

private:
    support::Audio input;
    support::Audio output = support::silence(kBlockSize);
    int block = 0;
};

template <class Process>
void timeBlocks(benchmark::State& state, Signal signal, Process process)
{
    const auto play = [&](Feed& feed, int seconds) {
        for (int block = 0; block < seconds * kBlocksPerSecond; ++block)
            feed.nextBlock(process);
    };
    Feed noise(Signal::Noise);
    Feed timed(signal);
    play(noise, 1);
    if (signal == Signal::Silence)
        play(timed, 60);

    while (state.KeepRunning())
        timed.nextBlock(process);
}

} // namespace

void timePlugin(benchmark::State& state, const std::string& modulePath, Signal signal)
{
    const support::PluginHost host(modulePath);
    host.start(kSampleRate, kBlockSize);
    vst::AEffect& effect = host.effect();
    timeBlocks(state, signal, [&](auto& inputs, auto& outputs) {
        effect.processReplacing(&effect, inputs.data(), outputs.data(), kBlockSize);
    });
}

void timeYardstick(benchmark::State& state, const std::string& library, const std::string& label)
{
    LadspaEffect effect(library, label, kSampleRate);
    timeBlocks(state, Signal::Noise, [&](auto& inputs, auto& outputs) { effect.process(inputs, outputs, kBlockSize); });
}

} // namespace bench
