#include "platform/vst/AudioEffectX.h"
#include "platform/vst/Entry.h"
#include "tests/support/plugin/PluginHost.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <stdexcept>

namespace vst {
namespace {

using Op = EffectOpcode;

/// Throws from whatever it can, and tells the rounding mode that it runs in as its parameter's value.
class AwkwardEffect : public AudioEffectX
{
public:
    explicit AwkwardEffect(HostCallback host) : AudioEffectX(host, 2, 1) {}

    void resume() override { fail(); }
    void processReplacing(float**, float**, int) override { fail(); }
    void process(float** inputs, float** outputs, int frames) override { outputs[0][frames] = inputs[0][frames]; }
    void setParameter(int, float) override { fail(); }
    float getParameter(int) const override { return static_cast<float>(std::fegetround()); }
    Text getParameterName(int) const override { return "A name longer than eight"; }
    Text getParameterLabel(int) const override { return std::nullopt; }
    Text getParameterDisplay(int) const override { fail(); }
    void setProgramName(std::string_view) override {}
    std::string getProgramName() const override { return "program"; }
    std::string getEffectName() const override { return "effect"; }
    std::string getVendorString() const override { return "vendor"; }
    std::string getProductString() const override { return "product"; }
    int getVendorVersion() const override { fail(); }
    PlugCategory getPlugCategory() const override { return PlugCategory::Unknown; }
    CanDo canDo(std::string_view) const override { return CanDo::Unknown; }
    bool getInputProperties(int, VstPinProperties& pin) override { return (pin = {}).flags == 0; }
    bool getOutputProperties(int, VstPinProperties& pin) override { return (pin = {}).flags == 0; }

    [[noreturn]] static void fail() { throw std::runtime_error("awkward"); }
};

AEffect* awkwardEntry(HostCallback host)
{
    return instantiate(host, [](HostCallback callback) { return std::make_unique<AwkwardEffect>(callback); });
}

TEST(PluginEntry, GivesNoEffectToAHostWithoutAVersionOrWhenMakingOneFails)
{
    EXPECT_EQ(awkwardEntry(nullptr), nullptr);
    EXPECT_THROW(support::PluginHost(awkwardEntry, {.version = 0}), std::runtime_error);

    const HostCallback host = [](auto...) -> std::intptr_t { return 2400; };
    EXPECT_EQ(instantiate(host, [](HostCallback) -> std::unique_ptr<AudioEffect> { AwkwardEffect::fail(); }), nullptr);
}

TEST(AudioEffect, SurvivesEveryRequestWithNullPointersAndLetsNoExceptionOut)
{
    const support::PluginHost host(awkwardEntry);
    for (int number = -1; number < 200; ++number) {
        const auto opcode = static_cast<Op>(number);
        if (opcode == Op::Close)
            continue;
        const bool answers = opcode == Op::Identify || opcode == Op::CanBeAutomated ||
                             opcode == Op::SetBlockSizeAndSampleRate || opcode == Op::GetInterfaceVersion;
        EXPECT_EQ(host.dispatch(opcode) != 0, answers) << number;
    }
    host.resume();
    host.setParameter(0, 1);
    host.process(support::silence(1));

    AEffect& effect = host.effect();
    float* noBuffer = nullptr;
    effect.process(&effect, nullptr, nullptr, 1);
    effect.process(&effect, &noBuffer, &noBuffer, -1);
    EXPECT_EQ(effect.dispatcher(nullptr, Op::GetInterfaceVersion, 0, 0, nullptr, 0), 0);
}

TEST(AudioEffect, WritesATextWholeAndNotAByteMore)
{
    EXPECT_EQ(support::PluginHost(awkwardEntry).text(Op::GetParameterName), "A name longer than eight");
}

TEST(AudioEffect, RefusesRatesSizesAndProgramsThatCannotBe)
{
    const support::PluginHost host(awkwardEntry);
    const auto& effect = *static_cast<AudioEffect*>(host.effect().object);
    host.dispatch(Op::SetBlockSizeAndSampleRate, 0, 64, nullptr, 96000);
    host.dispatch(Op::SetProgram, 0, 1);
    for (const float rate : {0.0f, -44100.0f, 1e30f, NAN})
        host.dispatch(Op::SetSampleRate, 0, 0, nullptr, rate);
    for (const int value : {-1, 2})
        host.dispatch(Op::SetProgram, 0, value);
    host.dispatch(Op::SetBlockSize, 0, -1);

    EXPECT_EQ(effect.getSampleRate(), 96000);
    EXPECT_EQ(effect.getBlockSize(), 64);
    EXPECT_EQ(effect.getProgram(), 1);
}

TEST(AudioEffect, KeepsTheHostsFloatingPointSettingsApartFromItsOwn)
{
    const support::PluginHost host(awkwardEntry);
    support::Audio audio = support::silence(1);
    auto buffers = support::channelPointers(audio);

    std::fesetround(FE_UPWARD);
    const unsigned before = __builtin_ia32_stmxcsr();
    host.effect().processReplacing(&host.effect(), buffers.data(), buffers.data(), 1);
    const float inside = host.getParameter(0);
    const unsigned after = __builtin_ia32_stmxcsr();
    const int roundingAfter = std::fegetround();
    std::fesetround(FE_TONEAREST);

    EXPECT_EQ(inside, FE_TONEAREST);
    EXPECT_EQ(after, before);
    EXPECT_EQ(roundingAfter, FE_UPWARD);
}

} // namespace
} // namespace vst
