#include "tests/reverb/Reverb.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace reverb {
namespace {

using support::Audio;
using vst::EffectOpcode;

constexpr int kFrames = 600;
const Audio kNoise = support::noise(kFrames, 0.5F);
const Audio kMonoNoise = {kNoise[0], kNoise[0]};

using ProcessCall = void (*vst::AEffect::*)(vst::AEffect*, float**, float**, std::int32_t);

/// Hands over exactly as many buffers as there are channels, with the outputs holding something already.
Audio processInto(const support::PluginHost& host, Audio output, Audio input,
                  ProcessCall call = &vst::AEffect::processReplacing)
{
    (host.effect().*call)(&host.effect(), support::channelPointers(input).data(),
                          support::channelPointers(output).data(), kFrames);
    return output;
}

Audio wet(const Audio& input, const support::HostTraits& traits = {}, Settings settings = {})
{
    const auto host = loadReverb(traits);
    setParameters(host, settings);
    host.start();
    return host.process(input);
}

TEST(ReverbHostInterface, SaysWhatItIs)
{
    const auto host = loadReverb();
    const vst::AEffect& effect = host.effect();
    EXPECT_EQ(
        std::tuple(effect.numInputs, effect.numOutputs, effect.numParams, effect.numPrograms, effect.initialDelay),
        std::tuple(2, 2, 49, 16, 0));
    EXPECT_EQ(effect.flags & ~vst::AEffect::HasEditor, vst::AEffect::CanReplace | vst::AEffect::ProgramsAreChunks);
    EXPECT_EQ(effect.uniqueID, vst::fourCharacters("VmRv"));
    EXPECT_EQ(host.text(EffectOpcode::GetEffectName), "Valmere Reverb Native");
    EXPECT_EQ(host.text(EffectOpcode::GetProductString), "Valmere Reverb for VST Native");
    EXPECT_EQ(host.text(EffectOpcode::GetVendorString), "Corvane Valmere");
    EXPECT_EQ(host.dispatch(EffectOpcode::GetVendorVersion), 1000);
    EXPECT_EQ(host.dispatch(EffectOpcode::GetPlugCategory), 1);

    for (auto [feature, answer] :
         {std::pair<std::string, int>{"1in1out", -1}, {"1in2out", -1}, {"2in2out", 1}, {"bypass", 1}, {"offline", 0}})
        EXPECT_EQ(host.dispatch(EffectOpcode::CanDo, 0, 0, feature.data()), answer) << feature;

    for (const EffectOpcode load : {EffectOpcode::BeginLoadBank, EffectOpcode::BeginLoadProgram}) {
        EXPECT_EQ(loadReverb({.version = 2300}).dispatch(load), 1);
        EXPECT_EQ(loadReverb({.version = 2299}).dispatch(load), 0);
    }
}

TEST(ReverbHostInterface, DescribesTheConnectedPinsAsAStereoPair)
{
    const auto host = loadReverb({.connectedInputs = 1});
    const auto pin = [&](EffectOpcode side, int index) {
        vst::VstPinProperties properties{.flags = -1};
        const bool exists = host.dispatch(side, index, 0, &properties) != 0;
        EXPECT_EQ(exists, properties.arrangementType == vst::ArrangementType::Stereo);
        return std::string(properties.label) + "/" + std::to_string(properties.flags);
    };
    EXPECT_EQ(pin(EffectOpcode::GetInputProperties, 0), "Stereo In/7");
    EXPECT_EQ(pin(EffectOpcode::GetInputProperties, 1), "/0");
    EXPECT_EQ(pin(EffectOpcode::GetOutputProperties, 0), "Stereo Out/7");
    EXPECT_EQ(pin(EffectOpcode::GetOutputProperties, 1), "/5");
    EXPECT_EQ(pin(EffectOpcode::GetOutputProperties, 2), "/0");
    EXPECT_EQ(pin(EffectOpcode::GetInputProperties, -1), "/0");
}

TEST(ReverbHostInterface, LeavesTheOutputsAloneUnlessResumed)
{
    const auto host = loadReverb();
    EXPECT_EQ(processInto(host, kMonoNoise, kNoise), kMonoNoise);
    host.resume();
    EXPECT_NE(processInto(host, kMonoNoise, kNoise), kMonoNoise);
    host.suspend();
    EXPECT_EQ(processInto(host, kMonoNoise, kNoise), kMonoNoise);
}

TEST(ReverbHostInterface, ASecondResumeWhileRunningLeavesTheTailRinging)
{
    const auto render = [](bool resumeAgain) {
        const auto host = loadReverb();
        host.start();
        host.process(kNoise);
        if (resumeAgain)
            host.resume();
        return host.process(support::silence(kFrames));
    };
    const Audio tail = render(true);
    EXPECT_GT(support::rms(tail[0]), 1e-6);
    EXPECT_EQ(tail, render(false));
}

TEST(ReverbHostInterface, LeavesOutABlockThatLacksABuffer)
{
    const auto host = loadReverb();
    host.start();
    for (const bool bypassed : {true, false}) {
        host.dispatch(EffectOpcode::SetBypass, 0, bypassed);
        for (int missing = 0; missing < 4; ++missing) {
            Audio audio = support::noise(kFrames, 0.5F, 4);
            std::vector<float*> buffers = support::channelPointers(audio);
            buffers[missing] = nullptr;
            host.effect().processReplacing(&host.effect(), buffers.data(), &buffers[2], kFrames);
            EXPECT_EQ(audio, support::noise(kFrames, 0.5F, 4)) << missing;
        }
    }
    EXPECT_EQ(host.process(kNoise), wet(kNoise));
}

TEST(ReverbHostInterface, RestartsOnceForARealChangeOfRateBlockSizeOrWiring)
{
    auto host = loadReverb();
    host.start(48000, 1024);
    vst::VstPinProperties pin{};
    const std::function<void()> changes[] = {
        [&] { host.dispatch(EffectOpcode::SetSampleRate, 0, 0, nullptr, 44100); },
        [&] { host.dispatch(EffectOpcode::SetBlockSize, 0, 2048); },
        [&] {
            host.traits.connectedInputs = 1;
            host.dispatch(EffectOpcode::GetOutputProperties, 0, 0, &pin);
        },
    };
    for (const auto& change : changes) {
        for (const bool isNew : {true, false}) {
            host.process(kNoise);
            host.takeEvents();
            change();
            EXPECT_EQ(std::ssize(host.takeEvents()), isNew ? kParameterCount : 0);
            EXPECT_EQ(support::rms(host.process(support::silence(kFrames))[0]) < 1e-12, isNew);
        }
    }
}

TEST(ReverbHostInterface, OneInputFeedsBothSidesAndOneOutputGetsTheRight)
{
    const Audio expected = wet(kMonoNoise, {}, {{Parameter::Separation, 0}});
    for (const int outputs : {1, 2}) {
        const auto host = loadReverb({.connectedInputs = 1, .connectedOutputs = outputs});
        host.start();
        EXPECT_EQ(processInto(host, support::silence(kFrames, outputs), {kNoise[0]}),
                  outputs == 2 ? expected : Audio{expected[1]});
    }
    EXPECT_EQ(wet(kNoise, {.connectedOutputs = 1})[0], wet(kMonoNoise)[1]);
    EXPECT_EQ(wet(kNoise, {.connectedInputs = 0, .connectedOutputs = 0}), wet(kNoise));
}

TEST(ReverbHostInterface, TheAccumulatingCallAddsToTheOutputs)
{
    for (const bool bypassed : {false, true}) {
        Audio expected = bypassed ? kNoise : wet(kNoise);
        for (auto& channel : expected)
            std::ranges::transform(channel, kNoise[0], channel.begin(), std::plus());
        const auto host = loadReverb();
        host.start();
        host.dispatch(EffectOpcode::SetBypass, 0, bypassed);
        EXPECT_LT(support::largestDifference(processInto(host, kMonoNoise, kNoise, &vst::AEffect::process), expected),
                  1e-6);
    }
}

TEST(ReverbHostInterface, BypassPassesTheInputAndHoldsTheReverbWhereItIs)
{
    const auto host = loadReverb({.connectedInputs = 1});
    host.start();
    EXPECT_EQ(host.dispatch(EffectOpcode::SetBypass, 0, 1), 1);
    EXPECT_EQ(host.process(kNoise), kMonoNoise);
    host.dispatch(EffectOpcode::SetBypass, 0, 0);
    EXPECT_EQ(host.process(kNoise), wet(kNoise, host.traits));
}

TEST(ReverbHostInterface, GoesMonoForTheHostThatWorksOnlyOneChannelInPlace)
{
    const struct
    {
        const char* product;
        int version;
        bool secondInPlace, mono;
    } cases[] = {{"Cubase VST", 8200, false, true},
                 {"Cubase VST", 8200, true, false},
                 {"Cubase VST", 8199, false, false},
                 {"Cubase VST 5", 8200, false, false}};
    const Audio monoResult{wet(kNoise, {.connectedInputs = 1})[1], support::silence(kFrames)[0]};
    for (const auto& [product, version, secondInPlace, mono] : cases) {
        const auto host = loadReverb({.product = product, .vendorVersion = version});
        host.start();
        Audio input = kNoise;
        std::vector<float> separate(kFrames);
        std::vector<float>& second = secondInPlace ? input[1] : separate;
        float* outputs[] = {input[0].data(), second.data()};
        host.effect().processReplacing(&host.effect(), support::channelPointers(input).data(), outputs, kFrames);
        EXPECT_EQ((Audio{input[0], second}), mono ? monoResult : wet(kNoise)) << product << ' ' << version;
    }

    // With one input connected there is no second input buffer to look at.
    const auto host = loadReverb({.product = "Cubase VST", .vendorVersion = 8200, .connectedInputs = 1});
    host.start();
    Audio inPlace = {kNoise[0], support::silence(kFrames)[0]};
    float* inputs[] = {inPlace[0].data()};
    host.effect().processReplacing(&host.effect(), inputs, support::channelPointers(inPlace).data(), kFrames);
    EXPECT_EQ(inPlace, wet(kMonoNoise, {}, {{Parameter::Separation, 0}}));
}

} // namespace
} // namespace reverb
