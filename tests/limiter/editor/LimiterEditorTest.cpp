#include "tests/limiter/Limiter.h"
#include "tests/support/editor/EditorHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace limiter {
namespace {

using gui::CPoint;
using gui::CRect;
using support::HeldKeys;
using vst::EffectOpcode;
using vst::HostOpcode;
using Events = std::vector<support::EditEvent>;

constexpr CRect kSwitch{75, 150, 175, 250};
constexpr CRect kRecoveryKnob{218, 150, 308, 250};
constexpr CRect kHoldKnob{74, 276, 164, 376};
constexpr CRect kOutputKnob{218, 272, 308, 372};
constexpr CRect kMeter{136, 13, 244, 137};
constexpr CPoint kHoldCentre{119, 330};
constexpr CPoint kOutputCentre{263, 326};

bool liesWithin(const CRect& inner, const CRect& outer)
{
    return !inner.isEmpty() && outer.unitedWith(inner) == outer;
}

class LimiterPanel : public testing::Test
{
protected:
    /// The events since the last call must be one gesture, which leaves the parameter at the value.
    void expectGesture(Parameter parameter, float value)
    {
        const Events events = plugin.takeEvents();
        ASSERT_GE(events.size(), 3U);
        EXPECT_EQ(events.front(), (support::EditEvent{HostOpcode::BeginEdit, parameter}));
        EXPECT_EQ(events.back(), (support::EditEvent{HostOpcode::EndEdit, parameter}));
        for (const auto& event : std::span(events).subspan(1, events.size() - 2))
            EXPECT_EQ(event, (support::EditEvent{HostOpcode::Automate, parameter, event.value}));
        EXPECT_NEAR(events[events.size() - 2].value, value, 1e-5);
        EXPECT_NEAR(plugin.getParameter(parameter), value, 1e-5);
    }

    /// The events since the last call must be one change without a gesture round it.
    void expectChange(Parameter parameter, const std::string& display)
    {
        const Events events = plugin.takeEvents();
        ASSERT_EQ(events.size(), 1U);
        EXPECT_EQ(events.front(), (support::EditEvent{HostOpcode::Automate, parameter, events.front().value}));
        EXPECT_EQ(plugin.text(EffectOpcode::GetParameterDisplay, parameter), display);
    }

    /// The row in which the needle crosses a column halfway along it; smaller is more reduction.
    int needleRow()
    {
        const auto shown = host.screenshot();
        const auto brightness = [&](int y) { return shown.at({kMeter.left + 50, y}).green; };
        int darkest = kMeter.top + 35;
        for (int y = darkest; y < kMeter.top + 90; ++y)
            darkest = brightness(y) < brightness(darkest) ? y : darkest;
        return darkest - kMeter.top;
    }

    support::PluginHost plugin = loadLimiter();
    support::EditorHost host{plugin};
};

TEST_F(LimiterPanel, IsAChildWindowTheSizeOfItsBackground)
{
    EXPECT_NE(plugin.effect().flags & vst::AEffect::HasEditor, 0);
    EXPECT_EQ(support::Screenshot(host.hostWindow()).bounds(), (CRect{0, 0, 380, 413}));
    EXPECT_EQ(host.screenshot().bounds(), (CRect{0, 0, 380, 413}));
    EXPECT_EQ(plugin.takeEvents(), Events{});
}

TEST_F(LimiterPanel, KnobsFollowADragToTheRightOrUpAtThreeSpeeds)
{
    const struct
    {
        std::vector<int> keys;
        CPoint distance;
        float value;
    } drags[] = {{{}, {18, 0}, 0.6f}, {{}, {-9, 27}, 0.3f}, {{VK_SHIFT}, {0, -18}, 0.51f}, {{VK_MENU}, {18, 0}, 1.0f}};
    for (const auto& [keys, distance, value] : drags) {
        plugin.setParameter(kHold, 0.5f);
        const HeldKeys held(keys);
        host.drag(kHoldCentre, kHoldCentre + distance);
        expectGesture(kHold, value);
    }

    host.press(kOutputCentre + CPoint{30, 0});
    host.moveTo(kOutputCentre + CPoint{48, 0});
    {
        const HeldKeys held{VK_SHIFT};
        host.moveTo(kOutputCentre + CPoint{66, 0});
    }
    host.release();
    expectGesture(kOutput, 0.61f);
}

TEST_F(LimiterPanel, KnobsCanBeCircledWithoutWrappingWhenTheHostAsks)
{
    EXPECT_EQ(plugin.dispatch(EffectOpcode::SetEditorKnobMode, 0, 0), 1);
    const CPoint centre = kHoldKnob.topLeft() + CPoint{45, 45};
    host.press(centre + CPoint{20, 0});
    EXPECT_NEAR(plugin.getParameter(kHold), 5.0 / 6, 1e-5);
    host.moveTo(centre + CPoint{-20, 20});
    host.release();
    expectGesture(kHold, 1.0f);
}

TEST_F(LimiterPanel, ControlClickRestoresTheDefault)
{
    plugin.setParameter(kRecovery, 0.0f);
    const HeldKeys held{VK_CONTROL};
    host.click(kRecoveryKnob.centre());
    expectGesture(kRecovery, recoverySetting(4));
}

TEST_F(LimiterPanel, ClicksRoundAKnobJumpToItsMarks)
{
    const struct
    {
        CPoint point;
        Parameter parameter;
        float value;
    } jumps[] = {{{294, 326}, kOutput, 0.8f}, {{263, 280}, kOutput, 0.5f},   {{243, 362}, kOutput, 0.0f},
                 {{283, 362}, kOutput, 1.0f}, {{263, 160}, kRecovery, 0.0f}, {{289, 173}, kRecovery, 0.6f}};
    for (const auto& [point, parameter, value] : jumps) {
        host.click(point);
        expectGesture(parameter, value);
    }

    // Past the last mark, a press takes hold of the knob.
    host.drag({302, 211}, {284, 211});
    expectGesture(kRecovery, 0.5f);
}

TEST_F(LimiterPanel, TheSwitchTogglesAndPrintedValuesCanBeClicked)
{
    const struct
    {
        CPoint point;
        Parameter parameter;
        const char* display;
    } clicks[] = {{kSwitch.centre(), kType, "Limiter"},
                  {kSwitch.centre(), kType, "Compressor"},
                  {{150, 165}, kType, "Limiter"},
                  {{150, 165}, kType, "Limiter"},
                  {kSwitch.centre(), kType, "Compressor"},
                  {{150, 165}, kType, "Limiter"},
                  {{90, 165}, kType, "Compressor"},
                  {{214, 346}, kOutput, "-8.00"},
                  {{214, 325}, kOutput, "-6.00"},
                  {{214, 304}, kOutput, "-4.00"},
                  {{311, 304}, kOutput, "4.00"},
                  {{311, 325}, kOutput, "6.00"},
                  {{311, 346}, kOutput, "8.00"},
                  {{304, 178}, kRecovery, "5"},
                  {{305, 192}, kRecovery, "6"}};
    for (const auto& [point, parameter, display] : clicks) {
        host.click(point);
        expectChange(parameter, display);
    }
}

TEST_F(LimiterPanel, TheWheelTurnsWhatIsUnderThePointer)
{
    const std::pair<std::vector<int>, float> turns[] = {{{}, 180.0f}, {{VK_SHIFT}, 1800.0f}, {{VK_CONTROL}, 18.0f}};
    for (const auto& [keys, notchesInRange] : turns) {
        plugin.setParameter(kOutput, 0.5f);
        const HeldKeys held(keys);
        host.wheel(kOutputCentre, -1);
        expectGesture(kOutput, 0.5f - 1.0f / notchesInRange);
    }
    plugin.setParameter(kOutput, 1.5f); // the knob stands at the top of its range, not beyond it
    host.wheel(kOutputCentre, -1);
    expectGesture(kOutput, 1.0f - 1.0f / 180);

    host.wheel(kSwitch.centre(), 1);
    expectChange(kType, "Limiter");

    const auto wheelFromHost = [&](CPoint point) {
        host.moveTo(point);
        return plugin.dispatch(EffectOpcode::VendorSpecific, vst::fourCharacters("stCA"), vst::fourCharacters("Whee"),
                               nullptr, 9.0f);
    };
    EXPECT_EQ(wheelFromHost(kMeter.centre()), 0);
    EXPECT_EQ(wheelFromHost(kHoldCentre), 1);
    expectGesture(kHold, 0.55f);
}

TEST_F(LimiterPanel, AutomationMovesOnlyItsOwnControlAndIsThereAfterReopening)
{
    const std::pair<Parameter, CRect> controls[] = {
        {kType, kSwitch}, {kRecovery, kRecoveryKnob}, {kHold, kHoldKnob}, {kOutput, kOutputKnob}};
    for (const auto& [parameter, area] : controls) {
        const auto before = host.screenshot();
        plugin.setParameter(parameter, 1.0f);
        EXPECT_PRED2(liesWithin, host.screenshot().differenceFrom(before), area);
    }
    EXPECT_EQ(plugin.takeEvents(), Events{});

    const auto automated = host.screenshot();
    host.close();
    host.open();
    EXPECT_EQ(host.screenshot().differenceFrom(automated), CRect{});
}

TEST_F(LimiterPanel, TheRecoveryKnobShowsTheSettingThatRuns)
{
    const auto shownAt = [&](float value) {
        plugin.setParameter(kRecovery, value);
        return host.screenshot();
    };
    // Just short of a fifth of the range at a time the effect already runs the next setting.
    for (const auto& [value, setting] : {std::pair{0.1977f, 2}, {0.3975f, 3}, {0.597f, 4}, {0.797f, 5}, {0.997f, 6}}) {
        const auto shown = shownAt(value);
        EXPECT_EQ(plugin.text(EffectOpcode::GetParameterDisplay, kRecovery), std::to_string(setting));
        EXPECT_EQ(shownAt(recoverySetting(setting)).differenceFrom(shown), CRect{}) << value;
        EXPECT_PRED2(liesWithin, shownAt(recoverySetting(setting - 1)).differenceFrom(shown), kRecoveryKnob) << value;
    }
}

TEST_F(LimiterPanel, LoudAudioLiftsTheNeedleAndAStillNeedleIsNotRedrawn)
{
    EXPECT_NEAR(needleRow(), 84, 1);
    plugin.start();
    plugin.process(support::silence(4800));
    EXPECT_TRUE(host.waitUntil([&] { return needleRow() <= 65; })) << "the reduction of silence";

    plugin.process(support::sine(24'000, 0.01, 1.0f));
    EXPECT_TRUE(host.waitUntil([&] { return needleRow() < 60; }));

    // Only a redraw would mend this scribble.
    const auto survivesScribble = [&] {
        const HDC screen = GetDC(host.editorWindow());
        PatBlt(screen, kMeter.centre().x, kMeter.centre().y, 1, 1, WHITENESS);
        ReleaseDC(host.editorWindow(), screen);
        Sleep(100);
        return host.screenshot().at(kMeter.centre()) == gui::kWhite;
    };
    EXPECT_TRUE(host.waitUntil(survivesScribble));
    plugin.suspend();
    EXPECT_FALSE(survivesScribble());
}

TEST_F(LimiterPanel, EitherAboutAreaOpensThePanelAndAnyClickOnlyClosesIt)
{
    constexpr CRect kPanel{100, 158, 280, 254};
    const auto closed = host.screenshot();
    for (const CPoint area : {CPoint{60, 15}, CPoint{190, 400}}) {
        host.click(area);
        const auto open = host.screenshot();
        EXPECT_EQ(open.differenceFrom(closed), kPanel);
        EXPECT_GT(open.count(gui::kWhite, kPanel), 100);

        host.click(area.y < kPanel.top ? area : kSwitch.centre());
        EXPECT_EQ(host.screenshot().differenceFrom(closed), CRect{});
    }
    EXPECT_EQ(plugin.takeEvents(), Events{});
}

TEST_F(LimiterPanel, TwoInstancesKeepToThemselves)
{
    const auto before = host.screenshot();
    {
        support::PluginHost second = loadLimiter();
        support::EditorHost secondHost(second, {500, 20});
        secondHost.click(kSwitch.centre());
        EXPECT_EQ(second.getParameter(kType), 1.0f);
    }
    EXPECT_EQ(host.screenshot().differenceFrom(before), CRect{});
    host.click(kSwitch.centre());
    expectChange(kType, "Limiter");
}

} // namespace
} // namespace limiter
