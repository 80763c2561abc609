#include "reverb/effect/ReverbEffect.h"
#include "tests/reverb/Reverb.h"
#include "tests/support/plugin/AllocationCounter.h"

#include <gtest/gtest.h>
#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <thread>

namespace reverb {
namespace {

using vst::EffectOpcode;
using vst::HostOpcode;

/// A host that records nothing, and for whose sake the first block restarts the effect in mono.
std::intptr_t bareHost(vst::AEffect*, HostOpcode opcode, std::int32_t, std::intptr_t, void* pointer, float)
{
    if (opcode == HostOpcode::GetProductString)
        std::ranges::copy("Cubase VST", static_cast<char*>(pointer));
    return opcode == HostOpcode::GetVendorVersion ? 8200 : 0;
}

template <class Work>
std::jthread repeat(Work work)
{
    return std::jthread([work](const std::stop_token& stop) {
        for (std::mt19937 random(std::random_device{}()); !stop.stop_requested(); std::this_thread::yield())
            work(random);
    });
}

TEST(ReverbRealTime, AutomationProgramChangesAndBlocksLeaveTheHeapAlone)
{
    const auto effect = createEffectInstance(bareHost);
    effect->open();
    effect->resume();
    support::Audio audio = support::noise(2000, 1, 3);
    float* inputs[] = {audio[0].data(), audio[1].data()};
    float* outputs[] = {audio[0].data(), audio[2].data()};

    const int calls = support::countHeapCalls([&] {
        effect->processReplacing(inputs, outputs, 2000);
        effect->setProgram(1);
        for (int index = 0; index < kParameterCount; ++index)
            effect->setParameter(index, 0.7F);
        effect->process(inputs, outputs, 2000);
    });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(audio[2], support::noise(2000, 1, 3)[2]) << "the restart in mono was not part of it";
}

TEST(ReverbRealTime, AnInstanceNeedsLessThanEightMegabytes)
{
    const std::size_t before = __sanitizer_get_current_allocated_bytes();
    const auto host = loadReverb();
    host.start(384000);
    EXPECT_LT(__sanitizer_get_current_allocated_bytes() - before, 8'000'000U);
}

TEST(ReverbRealTime, ABlockHearsAllOfALoadOrNoneOfIt)
{
    // The one preset passes the input as it is and the other is silent. The gain of the first with the mix of the
    // second would be neither.
    auto host = loadReverb();
    setParameters(host, {{Parameter::ReverbMix, 1}, {Parameter::WetOnly, 0}, {Parameter::WetDry, 0}});
    const Chunk dry = chunkOf(host, Form::Preset);
    setParameters(host, {{Parameter::InputGain, 0}, {Parameter::WetDry, 0.5F}});
    const Chunk silent = chunkOf(host, Form::Preset);
    host.start();

    const auto loader = repeat([&](std::mt19937& random) {
        loadChunk(host, Form::Preset, random() % 2 == 0 ? dry : silent);
        host.takeEvents();
    });
    bool wasDry = false;
    for (int changes = 0; changes < 300;) {
        // Restarted each time, so that the tail has nothing to add.
        host.start();
        const float output = host.process({{1.0F}, {1.0F}})[0][0];
        const bool isDry = output > 0.5F;
        ASSERT_NEAR(output, isDry ? 1 : 0, 1e-6);
        changes += std::exchange(wasDry, isDry) != isDry;
    }
}

TEST(ReverbRealTime, NoChangeIsLostOrLateWhileOtherThreadsAreBusyWithTheEffect)
{
    auto host = loadReverb();
    CReverbEffect& effect = effectIn(host);
    setParameters(host, {{Parameter::WetOnly, 0}, {Parameter::WetDry, 0}});
    host.start();

    // These hold names but no values, so they leave the mix dry.
    Chunk preset = chunkOf(host, Form::Preset);
    Chunk bank = chunkOf(host, Form::Bank);
    preset.resize(288);
    bank.resize(288 + kProgramCount * 24);
    const auto automate = [&](std::mt19937& random) {
        const int index = 1 + static_cast<int>(random() % (kParameterCount - 1));
        if (index != Parameter::WetOnly && index != Parameter::WetDry)
            host.setParameter(index, randomValue(random));
    };
    const std::jthread others[] = {
        repeat(automate),
        repeat(automate),
        repeat([&](auto&) { EXPECT_TRUE(loadChunk(host, Form::Preset, preset) && loadChunk(host, Form::Bank, bank)); }),
        repeat([&](auto&) {
            EXPECT_LE(effect.readMeters().peaks[0], 1.001);
            EXPECT_GT(effect.getGraphData().tail.inputScale, 0);
            host.text(EffectOpcode::GetParameterDisplay, Parameter::CompDelay);
            host.takeEvents();
        }),
    };

    const support::Audio input = {std::vector(32, 1.0F), std::vector(32, 1.0F)};
    for (int block = 0; block < 4000; ++block) {
        const bool loud = block % 2 == 0;
        host.setParameter(Parameter::InputGain, loud ? 1 : 0);
        ASSERT_NEAR(host.process(input)[0].front(), loud ? 1 : 0, 1e-6) << block;
    }
}

TEST(ReverbRealTime, SurvivesAHostThatRestartsItInTheMiddleOfABlock)
{
    auto host = loadReverb();
    host.start();
    const auto audio = repeat([&](auto&) {
        EXPECT_LT(support::largestDifference(host.process(support::noise(600, 1)), support::silence(600)), 100);
    });
    for (int round = 0; round < 300; ++round) {
        host.dispatch(EffectOpcode::SetSampleRate, 0, 0, nullptr, round % 2 == 0 ? 192000 : 8000);
        host.dispatch(EffectOpcode::SetProgram, 0, round % kProgramCount);
        host.dispatch(EffectOpcode::SetBypass, 0, round % 7 == 0);
        effectIn(host).swapABSlots();
        chunkOf(host, Form::Bank);
        std::this_thread::yield();
    }
}

} // namespace
} // namespace reverb
