#include "reverb/effect/ReverbEffect.h"
#include "tests/reverb/Reverb.h"

#include <gmock/gmock.h>

#include <cmath>
#include <map>

namespace reverb {
namespace {

using support::EditEvent;
using testing::DoubleNear;
using testing::Each;
using testing::ElementsAre;
using vst::HostOpcode;

/// Writes down what it is told.
class ListeningEditor : public vst::AEffEditor, public EffectEditor
{
public:
    vst::ERect& getRect() override { return rect; }
    bool open(void*) override { return false; }
    void close() override {}
    bool isOpen() const override { return false; }

    void setParameter(int index, float value) override { values[index] = value; }
    void setEnabled(bool enabled) override { calls.emplace_back(enabled ? "enabled" : "disabled"); }
    void showBypass(bool bypassed) override { calls.emplace_back(bypassed ? "bypass" : "no bypass"); }
    void showOff(bool off) override { calls.emplace_back(off ? "off" : "on"); }
    void setChannelLayout(int outputs) override { calls.push_back("layout " + std::to_string(outputs)); }
    void sampleRateChanged() override { calls.emplace_back("rate"); }
    void updateParameterRange(int index) override { calls.push_back("range " + std::to_string(index)); }
    void captureControlDefaults() override { calls.emplace_back("defaults"); }
    void markSlotClean() override { calls.emplace_back("clean"); }
    void showProgramName() override { calls.emplace_back("name"); }

    vst::ERect rect{};
    std::map<int, float> values;
    std::vector<std::string> calls;
};

struct EditorLink : testing::Test
{
    support::PluginHost host = loadReverb();
    CReverbEffect& effect = effectIn(host);
};

TEST_F(EditorLink, TheEditorHearsOfEverythingThatItShows)
{
    auto owned = std::make_unique<ListeningEditor>();
    ListeningEditor& editor = *owned;
    effect.attachEditor(std::move(owned));

    const struct
    {
        std::function<void()> action;
        std::size_t values;
        std::vector<std::string> calls;
    } steps[] = {
        {[&] { effect.open(); }, 49, {"disabled", "enabled", "range 23"}},
        {[&] { host.resume(); }, 49, {"range 23", "name", "rate", "layout 2", "on"}},
        {[&] { host.setParameter(Parameter::Diversity, 7); }, 1, {}},
        {[&] { host.setParameter(Parameter::CompTrack, 0); }, 2, {"range 23"}},
        {[&] { effect.setProgram(2); }, 49, {"range 23", "defaults", "clean", "name"}},
        {[&] { effect.setProgramName("Plate"); }, 0, {"clean", "name"}},
        {[&] { effect.setChunk(effect.getChunk(true), true); }, 49, {"range 23", "defaults", "clean", "name"}},
        {[&] { effect.setChunk(effect.getChunk(false), false); }, 49, {"range 23", "defaults", "clean", "name"}},
        {[&] { effect.setChunk(effect.getChunk(false), true); }, 0, {}},
        {[&] { effect.swapABSlots(); }, 49, {"range 23", "defaults", "name"}},
        {[&] { effect.setBypass(true); }, 0, {"bypass"}},
        {[&] { host.suspend(); }, 0, {"off"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(&step - steps);
        step.action();
        EXPECT_EQ(std::exchange(editor.calls, {}), step.calls);
        EXPECT_EQ(editor.values.size(), step.values);
        for (const auto& [index, value] : std::exchange(editor.values, {}))
            EXPECT_EQ(value, host.getParameter(index));
    }
}

TEST_F(EditorLink, TheHostCannotMoveAControlThatTheUserHolds)
{
    constexpr int kHeld = Parameter::EarlySize;
    effect.beginEdit(kHeld);
    effect.setParameterAutomated(kHeld, 0.25F);
    host.setParameter(kHeld, 0.5F);
    EXPECT_EQ(host.getParameter(kHeld), 0.25F);
    effect.endEdit(kHeld);
    host.setParameter(kHeld, 0.5F);
    EXPECT_EQ(host.getParameter(kHeld), 0.5F);

    effect.setParameterAutomated(kHeld, NAN);
    effect.setParameterAutomated(kParameterCount, 1);
    EXPECT_THAT(host.takeEvents(),
                ElementsAre(EditEvent{HostOpcode::BeginEdit, kHeld}, EditEvent{HostOpcode::Automate, kHeld, 0.25F},
                            EditEvent{HostOpcode::EndEdit, kHeld}));
}

TEST_F(EditorLink, CompTrackReachesACompDelayThatIsBeingEdited)
{
    const auto untouched = loadReverb();
    effect.beginEdit(Parameter::CompDelay);
    for (const support::PluginHost* each : {&std::as_const(host), &untouched}) {
        each->start();
        each->process(support::noise(5000, 1));
        each->setParameter(Parameter::CompTrack, 0);
    }
    EXPECT_EQ(effect.getParameterDescriptor(Parameter::CompDelay).unit, Unit::Metres);
    EXPECT_NEAR(effect.getRealParameterValue(Parameter::CompDelay), 20.55, 0.01);
    EXPECT_EQ(host.process(support::noise(9000, 1)), untouched.process(support::noise(9000, 1)));
}

TEST_F(EditorLink, EachCompareSlotKeepsItsStateAndItsReference)
{
    constexpr int kTime = Parameter::ReverbTime;
    const auto slot = [&] {
        return std::tuple(effect.getProgramName(), effect.getParameter(kTime), effect.getReferenceValue(kTime));
    };
    effect.setParameter(kTime, 0.5F);
    effect.setProgramName("A");
    effect.setProgram(0);
    effect.setParameter(kTime, 0.6F);

    effect.swapABSlots();
    EXPECT_EQ(slot(), std::tuple("Default 1", 0.133F, 0.133F));
    effect.swapABSlots();
    EXPECT_EQ(slot(), std::tuple("A", 0.6F, 0.5F));

    effect.copyToOtherSlot();
    effect.setParameter(kTime, 0.7F);
    effect.swapABSlots();
    EXPECT_EQ(slot(), std::tuple("A", 0.6F, 0.133F));
}

TEST_F(EditorLink, ASwapOfTheCompareSlotsIsHeardFromTheNextBlock)
{
    setParameters(host, {{Parameter::WetOnly, 0}, {Parameter::WetDry, 0}});
    effect.copyToOtherSlot();
    host.setParameter(Parameter::InputGain, 0);
    host.start();
    for (const float gain : {0, 1, 0}) {
        EXPECT_NEAR(host.process({{1.0F}, {1.0F}})[0][0], gain, 1e-6);
        effect.swapABSlots();
    }
}

TEST_F(EditorLink, MetersGiveThePeaksSinceTheLastReadWhileTheEffectRuns)
{
    setParameters(host, {{Parameter::WetOnly, 0}, {Parameter::WetDry, 0}});
    host.start();
    const support::Audio loudOnTheRight = {{0.25F, -0.5F, 0.125F}, {0.5F, -2, 0}};
    host.process(loudOnTheRight, 1);
    const MeterReading reading = effect.readMeters();
    EXPECT_THAT(reading.peaks, testing::Pointwise(DoubleNear(1e-9), {0.5, 2.0, 0.5, 2.0}));
    EXPECT_THAT(reading.clipped, ElementsAre(false, true, false, true));
    EXPECT_THAT(effect.readMeters().peaks, Each(0));

    host.process(loudOnTheRight);
    effect.setBypass(true);
    EXPECT_THAT(effect.readMeters().peaks, Each(0));
    effect.setBypass(false);
    host.start();
    EXPECT_THAT(effect.readMeters().peaks, Each(0));
}

TEST_F(EditorLink, ActivityIsMissedOnlyWhileAudioShouldBeComing)
{
    EXPECT_TRUE(effect.checkProcessActivity());
    host.start();
    host.process(support::silence(1));
    EXPECT_TRUE(effect.checkProcessActivity());
    EXPECT_FALSE(effect.checkProcessActivity());
    effect.setBypass(true);
    EXPECT_TRUE(effect.checkProcessActivity());
}

TEST_F(EditorLink, GraphDataFollowsTheParametersWithoutAnyAudio)
{
    host.dispatch(vst::EffectOpcode::SetSampleRate, 0, 0, nullptr, 48000);
    setParameters(host, {{Parameter::EarlyShape, 0},
                         {Parameter::EarlySize, 1},
                         {Parameter::EarlyFeedAlong, 1},
                         {Parameter::EarlyFeedback, 1},
                         {Parameter::EarlyTaper, 0},
                         {Parameter::OverallSize, 1},
                         {Parameter::ReverbMix, 0.25F},
                         {Parameter::HfIn, 1},
                         {Parameter::HfType, 0.5F}});
    const GraphData data = effect.getGraphData();
    EXPECT_EQ(data.earlyLines[early_line::kPreDelay].length, 8315U);
    EXPECT_DOUBLE_EQ(data.earlyFeedback, -0.9);
    EXPECT_DOUBLE_EQ(data.earlyFeedAlong, 0.38);
    EXPECT_DOUBLE_EQ(data.taperWeights.back(), 0.0839);
    EXPECT_EQ(data.tail.pairs.back().delayLength, 3113);
    EXPECT_EQ(std::pair(data.tailWeight, data.earlyWeight), std::pair(0.4375, 0.9375));
    EXPECT_EQ(data.bands.front().filter, Biquad{});
    EXPECT_DOUBLE_EQ(data.bands.back().filter.b1, 2 * data.bands.back().filter.b0);
}

} // namespace
} // namespace reverb
