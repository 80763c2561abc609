#include "limiter/effect/EffectBase.h"
#include "tests/limiter/Limiter.h"
#include "tests/support/plugin/AllocationCounter.h"

#include <gtest/gtest.h>

#include <thread>

namespace limiter {
namespace {

TEST(LimiterRealTime, ABlockLeavesTheHeapAlone)
{
    const auto host = loadLimiter();
    host.start();
    host.setParameter(kType, 1);
    support::Audio audio = support::noise(4096, 1);
    auto buffers = support::channelPointers(audio);
    vst::AEffect& effect = host.effect();

    EXPECT_EQ(support::countHeapCalls([&] { effect.processReplacing(&effect, buffers.data(), buffers.data(), 4096); }),
              0);
    EXPECT_GT(support::countHeapCalls([&] { host.process(audio); }), 0) << "the counter itself is broken";
}

TEST(LimiterRealTime, AutomationAndMeterReadsDuringAudioLoseNoChange)
{
    const auto host = loadLimiter({.outputLatency = 9600});
    host.start();
    const auto settle = [](const support::PluginHost& h) {
        for (const int index : {kType, kRecovery, kHold, kOutput})
            h.setParameter(index, index == kRecovery ? 0 : 1);
    };
    {
        const auto repeat = [](auto work) {
            return std::jthread([work](const std::stop_token& stop) {
                while (!stop.stop_requested()) {
                    work();
                    std::this_thread::yield();
                }
            });
        };
        const auto audio = repeat([&] { host.process(support::noise(256, 1), 32); });
        const auto meter = repeat([&] { EXPECT_LE(effectIn(host).readMeterRing(), 1); });
        for (int step = 0; step < 4000; ++step) {
            host.setParameter(step % kParameterCount, static_cast<float>(step % 7) / 6);
            std::this_thread::yield();
        }
        settle(host);
    }

    const auto undisturbed = loadLimiter();
    settle(undisturbed);
    undisturbed.start();
    for (const auto* h : {&host, &undisturbed})
        h->process(support::silence(48000));
    EXPECT_LT(
        support::largestDifference(host.process(support::noise(4000, 1)), undisturbed.process(support::noise(4000, 1))),
        1e-5);
}

} // namespace
} // namespace limiter
