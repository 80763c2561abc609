#include "tests/limiter/Limiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

namespace limiter {
namespace {

using Op = vst::EffectOpcode;

bool setChannelCounts(const support::PluginHost& host, int inputs, int outputs)
{
    vst::VstSpeakerArrangement input{.numChannels = inputs};
    vst::VstSpeakerArrangement output{.numChannels = outputs};
    return host.dispatch(Op::SetSpeakerArrangement, 0, reinterpret_cast<std::intptr_t>(&input), &output) == 1;
}

std::pair<int, int> declaredChannels(const support::PluginHost& host)
{
    return {host.effect().numInputs, host.effect().numOutputs};
}

TEST(LimiterHostInterface, TellsWhatItIs)
{
    const auto host = loadLimiter();
    const vst::AEffect& effect = host.effect();
    EXPECT_EQ(effect.uniqueID, 0x52583438);
    EXPECT_EQ(std::tuple(effect.numPrograms, effect.numParams, effect.numInputs, effect.numOutputs),
              std::tuple(1, 4, 2, 2));
    EXPECT_EQ(effect.flags & ~vst::AEffect::HasEditor, 0x210);
    EXPECT_EQ(host.text(Op::GetEffectName), "RX40031 4821");
    EXPECT_EQ(host.text(Op::GetVendorString), "Kelderwick");
    EXPECT_EQ(host.text(Op::GetProductString), "Kelderwick RX40031 4821");
    EXPECT_EQ(host.dispatch(Op::GetVendorVersion), 131072);
    EXPECT_EQ(host.dispatch(Op::GetPlugCategory), 1);
    EXPECT_EQ(host.dispatch(Op::GetTailSize), 1);
    for (std::string feature : {"plugAsChannelInsert", "plugAsSend", "mixDryWet", "2in2out"})
        EXPECT_EQ(host.dispatch(Op::CanDo, 0, 0, feature.data()), 1) << feature;
    for (std::string feature : {"receiveVstEvents", "1in1out", "bypass"})
        EXPECT_EQ(host.dispatch(Op::CanDo, 0, 0, feature.data()), -1) << feature;
    EXPECT_EQ(host.dispatch(Op::CanDo), -1);
}

TEST(LimiterHostInterface, ShowsEachParameterFromItsDefaultToItsEnds)
{
    const struct
    {
        int index;
        float value; // NaN is ignored, and so shows the default
        const char* shown;
    } cases[] = {
        {kType, NAN, "Type|Compressor| "},   {kType, 0.97f, "Type|Compressor| "},
        {kType, 1, "Type|Limiter| "},        {kRecovery, NAN, "Recovery|4| "},
        {kRecovery, -2, "Recovery|1| "},     {kRecovery, 0.995f, "Recovery|5| "},
        {kRecovery, 0.997f, "Recovery|6| "}, {kHold, NAN, "Hold|0.00| "},
        {kHold, 0, "Hold|-1.00| "},          {kOutput, NAN, "Output|0.00|dB"},
        {kOutput, 0.2f, "Output|-6.00|dB"},  {kOutput, 1.5f, "Output|10.00|dB"},
        {kParameterCount, 1, "||"},          {-1, 1, "||"},
    };
    const auto host = loadLimiter();
    for (const auto& c : cases) {
        host.setParameter(c.index, c.value);
        EXPECT_EQ(host.text(Op::GetParameterName, c.index) + "|" + host.text(Op::GetParameterDisplay, c.index) + "|" +
                      host.text(Op::GetParameterLabel, c.index),
                  c.shown);
    }
    EXPECT_EQ(host.getParameter(kOutput), 1);
    EXPECT_EQ(host.getParameter(kParameterCount), 0);
}

TEST(LimiterHostInterface, AsksForTheLatenciesAtEachResume)
{
    std::vector<int> requests;
    auto host = loadLimiter();
    host.onRequest = [&](vst::HostOpcode opcode) { requests.push_back(static_cast<int>(opcode)); };
    host.start();
    host.start();
    EXPECT_EQ(requests, (std::vector{19, 18, 19, 18}));
}

TEST(LimiterHostInterface, ALongProgramNameFitsTheHostsBuffer)
{
    const auto host = loadLimiter();
    EXPECT_EQ(host.text(Op::GetProgramName), "default");
    host.dispatch(Op::SetProgramName, 0, 0, std::string(100, 'n').data());
    EXPECT_EQ(host.text(Op::GetProgramName), std::string(23, 'n'));
}

TEST(LimiterHostInterface, PinsFollowTheSpeakerArrangement)
{
    const auto host = loadLimiter();
    const auto pin = [&](Op request, int index) -> std::string {
        vst::VstPinProperties properties{};
        if (host.dispatch(request, index, 0, &properties) == 0)
            return "none";
        return std::string(properties.label) + "|" + properties.shortLabel + "|" + std::to_string(properties.flags);
    };
    vst::VstSpeakerArrangement* input = nullptr;
    vst::VstSpeakerArrangement* output = nullptr;
    ASSERT_EQ(host.dispatch(Op::GetSpeakerArrangement, 0, reinterpret_cast<std::intptr_t>(&input), &output), 1);
    EXPECT_STREQ(input->speakers[0].name, "Corra");
    EXPECT_STREQ(output->speakers[1].name, "Tibbet");

    EXPECT_FALSE(setChannelCounts(host, 1, 2));
    EXPECT_FALSE(setChannelCounts(host, -1, -1));
    EXPECT_FALSE(setChannelCounts(host, 1 << 30, 1 << 30));
    EXPECT_EQ(pin(Op::GetInputProperties, 1), "RX40031 4821 input 2|in 2|7");
    EXPECT_EQ(pin(Op::GetOutputProperties, 2), "none");
    EXPECT_EQ(pin(Op::GetInputProperties, -1), "none");

    EXPECT_TRUE(setChannelCounts(host, 1, 1));
    EXPECT_EQ(output->numChannels, 1);
    EXPECT_EQ(pin(Op::GetOutputProperties, 0), "RX40031 4821 output 1|out 1|5");
    EXPECT_EQ(pin(Op::GetInputProperties, 1), "none");
}

TEST(LimiterHostInterface, KernelsMadeAfterASpeakerChangeHaveEverySetting)
{
    const auto render = [](bool blockBeforeChange) {
        const auto host = loadLimiter();
        host.setParameter(kType, 1);
        host.setParameter(kRecovery, 0);
        host.setParameter(kOutput, 0.9f);
        if (blockBeforeChange)
            host.process(support::silence(1));
        setChannelCounts(host, 6, 6);
        host.start();
        return host.process(support::noise(2000, 0.8f, 6));
    };
    const support::Audio expected = render(false);
    EXPECT_GT(support::rms(expected[5]), 0.1);
    EXPECT_EQ(support::largestDifference(render(true), expected), 0);
}

TEST(LimiterHostInterface, TheSameChannelCountAgainKeepsTheKernelsAndWhatTheyHeard)
{
    const auto render = [](bool arrangeAgain) {
        const auto host = loadLimiter();
        host.start();
        host.process(support::noise(4000, 0.9f));
        host.suspend();
        if (arrangeAgain) {
            EXPECT_TRUE(setChannelCounts(host, 2, 2));
        }
        host.resume();
        return host.process(support::noise(500, 0.9f));
    };
    EXPECT_EQ(render(true), render(false));
}

TEST(LimiterHostInterface, AnAcceptedArrangementIsDeclaredAndEachBlockFillsExactlyTheDeclaredBuffers)
{
    constexpr int kMostChannels = 6;
    const support::Audio input = support::noise(3000, 0.9f, kMostChannels);
    // Each channel is limited alone, so the stereo path, two channels at a time, says what every channel must become.
    support::Audio expected;
    for (int left = 0; left < kMostChannels; left += 2) {
        const auto host = loadLimiter();
        host.start();
        for (auto& channel : host.process({input[left], input[left + 1]}))
            expected.push_back(std::move(channel));
    }

    for (const int channels : {1, 2, kMostChannels}) {
        auto host = loadLimiter();
        std::vector<std::pair<int, int>> toldOfChannels; // as a host reads them when it is told
        host.onRequest = [&](vst::HostOpcode opcode) {
            if (opcode == vst::HostOpcode::IOChanged)
                toldOfChannels.push_back(declaredChannels(host));
        };
        ASSERT_TRUE(setChannelCounts(host, channels, channels));
        EXPECT_EQ(declaredChannels(host), std::pair(channels, channels));
        EXPECT_EQ(toldOfChannels.size(), channels == 2 ? 0U : 1U) << channels;
        for (const auto& told : toldOfChannels)
            EXPECT_EQ(told, std::pair(channels, channels));

        host.start();
        EXPECT_EQ(support::largestDifference(host.processAsDeclared(input),
                                             support::Audio(expected.begin(), expected.begin() + channels)),
                  0)
            << channels;
    }
}

TEST(LimiterHostInterface, WhereTheHostKeepsItsChannelCountsANewCountIsRefusedAndChangesNothing)
{
    const auto render = [](bool offerSurround) {
        const auto host = loadLimiter({.takesIOChanges = false});
        host.start();
        host.process(support::noise(4000, 0.9f));
        host.suspend();
        if (offerSurround) {
            EXPECT_FALSE(setChannelCounts(host, 6, 6));
            EXPECT_FALSE(setChannelCounts(host, 1, 1));
            EXPECT_TRUE(setChannelCounts(host, 2, 2)); // the same count needs no word from the host
        }
        EXPECT_EQ(declaredChannels(host), std::pair(2, 2));
        vst::VstSpeakerArrangement* input = nullptr;
        vst::VstSpeakerArrangement* output = nullptr;
        host.dispatch(Op::GetSpeakerArrangement, 0, reinterpret_cast<std::intptr_t>(&input), &output);
        EXPECT_EQ(std::pair(input->numChannels, output->numChannels), std::pair(2, 2));
        vst::VstPinProperties pin{};
        EXPECT_EQ(host.dispatch(Op::GetOutputProperties, 2, 0, &pin), 0);

        host.resume();
        return host.processAsDeclared(support::noise(500, 0.9f));
    };
    EXPECT_EQ(support::largestDifference(render(true), render(false)), 0);
}

} // namespace
} // namespace limiter
