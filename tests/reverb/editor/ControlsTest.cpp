#include "tests/reverb/editor/EditorFixture.h"

#include <cmath>

namespace reverb {
namespace {

using Controls = EditorFixture;
using support::HeldKeys;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr gui::TextStyle kFieldStyle{gui::kFont5, {255, 255, 0}};
constexpr CPoint kMfGainKnob = at::kPage + CPoint{229, 124};

TEST_F(Controls, EveryFaderKnobAndSwitchWorksItsOwnParameter)
{
    const auto expectTurned = [&](CPoint place, int index) {
        automate({{index, 0.5f}});
        host.wheel(place, 1);
        EXPECT_THAT(takeAutomated(), ElementsAre(index));
    };
    const auto expectSwitched = [&](CPoint place, int index) {
        const float before = value(index);
        host.click(place);
        EXPECT_EQ(value(index), 1 - before) << index;
        EXPECT_THAT(takeAutomated(), ElementsAre(index));
    };

    const std::pair<int, int> upperFaders[] = {{24, 0},  {73, 1},  {122, 2}, {273, 4}, {322, 5},
                                               {371, 6}, {420, 7}, {469, 8}, {518, 9}, {588, 11}};
    const std::pair<int, int> lowerFaders[] = {{11, 23},  {73, 21},  {122, 20}, {184, 12}, {233, 13}, {282, 14},
                                               {331, 15}, {380, 16}, {429, 17}, {478, 18}, {539, 19}, {601, 22}};
    for (const auto& [x, index] : upperFaders)
        expectTurned({x + 10, 280}, index);
    for (const auto& [x, index] : lowerFaders)
        expectTurned({x + 10, 478}, index);
    expectSwitched({554, 225}, Parameter::EarlyPhase);
    expectSwitched({45, 423}, Parameter::CompTrack);
    expectSwitched(at::kWetOnly, Parameter::WetOnly);

    expectSwitched(at::kEqTab, Parameter::TabControl);
    for (const EqPosition position : kEqPositions) {
        const CPoint column = at::kPage + CPoint{92 * static_cast<int>(position), 0};
        const BandParameters& band = parametersOfBand(position);
        expectTurned(column + CPoint{25, 57}, band.frequency);
        expectTurned(column + CPoint{68, 57}, band.q);
        expectTurned(column + CPoint{46, 125}, band.gain);
        expectSwitched(column + CPoint{position == EqPosition::Hf ? 12 : 78, 153}, band.in);
    }
}

TEST_F(Controls, AFaderFollowsADragAndGoesBackToTheProgramsValue)
{
    automate({{Parameter::ReverbTime, 0.5f}});
    plugin.dispatch(vst::EffectOpcode::SetProgram, 0, 0);
    takeAutomated();

    const CPoint grip = at::handle(at::kReverbTimeFader, 0.5f);
    host.drag(grip, grip + CPoint{0, -55});
    EXPECT_NEAR(value(Parameter::ReverbTime), 1.0f, 0.01);
    EXPECT_THAT(takeAutomated(), ElementsAre(Parameter::ReverbTime));
    EXPECT_TRUE(showsText(at::kReverbTimeField, "10.0 s", kFieldStyle));

    const HeldKeys control{VK_CONTROL};
    host.click(at::handle(at::kReverbTimeFader, 1.0f));
    EXPECT_EQ(value(Parameter::ReverbTime), 0.5f);
    host.click(at::kWetOnly);
    EXPECT_THAT(takeAutomated(), ElementsAre(Parameter::ReverbTime, Parameter::WetOnly));
    EXPECT_EQ(value(Parameter::WetOnly), 1) << "it was at its default already";
}

TEST_F(Controls, AFadersTrackIsLitFromTheBottomOrFromTheMiddle)
{
    const auto isLit = [this](int faderLeft, int row) {
        return host.screenshot().at({faderLeft + 10, row}).blue > 128;
    };
    automate({{Parameter::OverallSize, 1}, {Parameter::Dispersion, 1}, {Parameter::PhaseDiff, 0}});
    EXPECT_TRUE(isLit(233, 450) && isLit(233, 505));
    EXPECT_TRUE(isLit(282, 450) && !isLit(282, 505));
    EXPECT_TRUE(!isLit(331, 450) && isLit(331, 505));
}

TEST_F(Controls, AKnobTurnsInTheHostsMode)
{
    automate({{Parameter::TabControl, 1}});
    const auto gain = [this] { return value(Parameter::MfGain); };

    host.click(kMfGainKnob + CPoint{15, 0});
    EXPECT_NEAR(gain(), 0.5 + 90.0 / 315, 0.01);
    host.press(kMfGainKnob + CPoint{15, 5});
    for (const CPoint step : {CPoint{10, 40}, {-10, 40}, {-40, 10}})
        host.moveTo(kMfGainKnob + step);
    host.release();
    EXPECT_EQ(gain(), 1) << "it does not wrap across the gap";
    {
        const HeldKeys alt{VK_MENU};
        host.drag(kMfGainKnob, kMfGainKnob + CPoint{-20, 40});
        EXPECT_NEAR(gain(), 0.7, 1e-5);
    }

    plugin.dispatch(vst::EffectOpcode::SetEditorKnobMode, 0, 1);
    host.drag(kMfGainKnob + CPoint{0, -15}, kMfGainKnob + CPoint{-60, 0});
    EXPECT_NEAR(gain(), 0.7 - 90.0 / 315, 0.02);

    plugin.dispatch(vst::EffectOpcode::SetEditorKnobMode, 0, 2);
    automate({{Parameter::MfGain, 0.5f}});
    host.wheel(kMfGainKnob, 1);
    EXPECT_NEAR(gain(), 0.52, 1e-5);
    const HeldKeys shift{VK_SHIFT};
    host.drag(kMfGainKnob, kMfGainKnob + CPoint{0, -40});
    host.wheel(kMfGainKnob, -1);
    EXPECT_NEAR(gain(), 0.52 + 0.02 - 0.004, 1e-5);
    EXPECT_THAT(takeAutomated(), ElementsAre(Parameter::MfGain));
}

TEST_F(Controls, AFieldTakesATypedValueInTheUnitThatItShows)
{
    const auto enter = [this](const CRect& field, std::string_view text) {
        host.click(field.centre());
        host.type(text);
        host.pressKey(VK_RETURN);
    };
    enter(at::kReverbTimeField, "2.5");
    EXPECT_NEAR(real(Parameter::ReverbTime), 2.5, 1e-4);
    EXPECT_THAT(takeAutomated(), ElementsAre(Parameter::ReverbTime));
    EXPECT_TRUE(showsText(at::kReverbTimeField, "2.50 s", kFieldStyle));

    enter(at::kReverbTimeField, "nan");
    EXPECT_NEAR(real(Parameter::ReverbTime), 0.2, 1e-4);

    constexpr CRect kCompDelayField{12, 545, 53, 555};
    EXPECT_TRUE(showsText(kCompDelayField, "1.4 X", kFieldStyle));
    automate({{Parameter::CompTrack, 0}});
    EXPECT_TRUE(showsText(kCompDelayField, "20.6 m", kFieldStyle));
    enter(kCompDelayField, "15.05");
    EXPECT_NEAR(value(Parameter::CompDelay), 0.5, 1e-4);
}

TEST_F(Controls, SelectorButtonsChooseTheirOwnSetting)
{
    const auto expectChoices = [this](int index, CPoint top, int pitch, const std::vector<std::string>& names) {
        for (int button = 0; button < std::ssize(names); ++button) {
            host.click(at::kPage + top + CPoint{0, button * pitch});
            EXPECT_EQ(plugin.text(vst::EffectOpcode::GetParameterDisplay, index), names[button]);
        }
        EXPECT_THAT(takeAutomated(), ElementsAre(index));
    };
    host.click(at::kWetOnly); // The first change puts a mark in the preset bar.
    takeAutomated();
    const auto lastChosen = host.screenshot();
    expectChoices(Parameter::EarlyShape, {50, 30}, 35, {"Wide", "Square", "Narrow", "Narrower"});
    host.click(at::kPage + CPoint{50, 135});
    EXPECT_THAT(takeAutomated(), IsEmpty()) << "the lit button";
    EXPECT_EQ(host.screenshot().differenceFrom(lastChosen), CRect{}) << "only one button is lit";

    automate({{Parameter::TabControl, 1}});
    expectChoices(Parameter::LfType, {13, 108}, 22, {"Shelf", "12dB Roll", "Bump"});
    expectChoices(Parameter::HfType, {447, 108}, 22, {"Shelf", "12dB Roll", "Bump"});
}

TEST_F(Controls, TheLitSelectorButtonIsTheSettingThatRuns)
{
    struct Group
    {
        int index;
        CPoint top;
        int pitch;
        std::vector<std::string> names;
    };
    // Each button as it looks once clicked, over the whole column.
    const auto clickEach = [this](const Group& group) {
        std::vector<support::Screenshot> pictures;
        for (int button = 0; button < std::ssize(group.names); ++button) {
            host.click(at::kPage + group.top + CPoint{0, button * group.pitch});
            pictures.push_back(host.screenshot());
        }
        return pictures;
    };
    const auto litName = [this](const Group& group, const std::vector<support::Screenshot>& pictures) {
        const CPoint top = at::kPage + group.top;
        const CRect column{top.x - 6, top.y - 6, top.x + 6, top.y + (std::ssize(group.names) - 1) * group.pitch + 6};
        const support::Screenshot shown = host.screenshot();
        for (int button = 0; button < std::ssize(pictures); ++button) {
            bool same = true;
            for (int y = column.top; y < column.bottom; ++y) {
                for (int x = column.left; x < column.right; ++x)
                    same = same && shown.at({x, y}) == pictures[button].at({x, y});
            }
            if (same)
                return group.names[button];
        }
        return std::string("none");
    };
    // A host's value on either side of where the engine's choice changes, and where the buttons' halfway points are.
    const auto expectLit = [&](const Group& group, std::initializer_list<std::pair<float, const char*>> cases) {
        const auto pictures = clickEach(group);
        for (const auto& [value, name] : cases) {
            automate({{group.index, value}});
            EXPECT_EQ(plugin.text(vst::EffectOpcode::GetParameterDisplay, group.index), name) << value;
            EXPECT_EQ(litName(group, pictures), name) << group.index << " at " << value;
        }
    };

    expectLit({Parameter::EarlyShape, {50, 30}, 35, {"Wide", "Square", "Narrow", "Narrower"}},
              {{0.0F, "Wide"},
               {0.167F, "Wide"},
               {std::nextafter(1.0F / 3, 0.0F), "Wide"},
               {1.0F / 3, "Square"},
               {0.5F, "Square"},
               {std::nextafter(2.0F / 3, 0.0F), "Square"},
               {2.0F / 3, "Narrow"},
               {0.834F, "Narrow"},
               {std::nextafter(1.0F, 0.0F), "Narrow"},
               {1.0F, "Narrower"}});
    automate({{Parameter::TabControl, 1}});
    for (const int index : {Parameter::LfType, Parameter::HfType}) {
        expectLit({index, {index == Parameter::LfType ? 13 : 447, 108}, 22, {"Shelf", "12dB Roll", "Bump"}},
                  {{0.0F, "Bump"},
                   {std::nextafter(0.25F, 0.0F), "Bump"},
                   {0.25F, "12dB Roll"},
                   {0.5F, "12dB Roll"},
                   {std::nextafter(0.75F, 0.0F), "12dB Roll"},
                   {0.75F, "Shelf"},
                   {1.0F, "Shelf"}});
    }
}

TEST_F(Controls, ThePageFollowsItsTabsAndAutomation)
{
    host.click(at::kEarlyTab);
    EXPECT_THAT(takeAutomated(), IsEmpty());
    host.click(at::kEqTab);
    const auto eqPage = host.screenshot();
    host.click(at::kEqTab);
    EXPECT_EQ(value(Parameter::TabControl), 1);

    host.press(at::kEarlyTab);
    EXPECT_EQ(value(Parameter::TabControl), 1) << "a switch goes off with the release";
    host.release();
    const auto earlyPage = host.screenshot();
    EXPECT_TRUE(earlyPage.differenceFrom(eqPage).contains(at::kGraph.centre()));
    EXPECT_TRUE(earlyPage.differenceFrom(eqPage).contains(kMfGainKnob));

    automate({{Parameter::TabControl, 0.5f}});
    EXPECT_EQ(host.screenshot().differenceFrom(eqPage), CRect{});
    automate({{Parameter::TabControl, 0.49f}});
    EXPECT_EQ(host.screenshot().differenceFrom(earlyPage), CRect{});
}

TEST_F(Controls, MetersShowEachChannelAndAClickClearsAPairOfClipLights)
{
    const auto isLit = [this](int x, int y) {
        const gui::CColor colour = host.screenshot().at({x, y});
        return std::max(colour.red, colour.green) > 200;
    };
    const auto playUntil = [&](const support::Audio& audio, int x, int y, bool lit) {
        return host.waitUntil([&] {
            plugin.process(audio);
            return isLit(x, y) == lit;
        });
    };
    automate({{Parameter::WetOnly, 0}, {Parameter::WetDry, 0}});

    support::Audio leftOnly = support::sine(256, 0.01, 0.33f);
    std::ranges::fill(leftOnly.back(), 0.0f);
    ASSERT_TRUE(playUntil(leftOnly, 18, 103, true));
    EXPECT_FALSE(isLit(18, 95)) << "-9.6 dB lights sixteen segments";
    EXPECT_FALSE(isLit(41, 159));
    EXPECT_FALSE(isLit(18, 71));

    ASSERT_TRUE(playUntil(support::sine(256, 0.01, 4.0f), 588, 71, true));
    ASSERT_TRUE(playUntil(support::silence(256), 588, 159, false));
    host.click({41, 71});
    EXPECT_FALSE(isLit(18, 71) || isLit(41, 71));
    EXPECT_TRUE(isLit(588, 71) && isLit(611, 71));

    choose(at::kOptions, {"Clip Lights Hold 2 seconds"});
    EXPECT_TRUE(playUntil(support::silence(256), 588, 71, false));
}

TEST_F(Controls, TheOptionsMenuKeepsItsMarksAndOpensTheAboutScreen)
{
    const auto before = host.screenshot();
    choose(at::kOptions, {"Clip Lights Hold 5 seconds"});
    choose(at::kOptions, {"About Quillon Valmere Reverb..."});
    EXPECT_EQ(host.screenshot().differenceFrom(before), CRect::at({145, 176}, 340, 212));
    plugin.dispatch(vst::EffectOpcode::SetBypass, 0, 1);
    EXPECT_LT(host.screenshot().differenceFrom(before).top, 46) << "the editor lives on behind it";
    plugin.dispatch(vst::EffectOpcode::SetBypass, 0, 0);
    host.click(at::kWetOnly);
    EXPECT_EQ(host.screenshot().differenceFrom(before), CRect{});
    EXPECT_THAT(takeAutomated(), IsEmpty());

    choose(at::kOptions, {"Show Preset Name Path"});
    host.click({80, 37});
    EXPECT_THAT(entriesOfMenuAt(at::kOptions),
                ElementsAre("Clip Lights Hold Indefinitely", "Clip Lights Hold 2 seconds",
                            "[x] Clip Lights Hold 5 seconds", "-", "Show Preset Name Path", "-",
                            "About Quillon Valmere Reverb..."));
}

TEST_F(Controls, OffIsIndicatedInPreferenceToBypass)
{
    constexpr CRect kIndication{60, 28, 103, 46};
    const auto running = host.screenshot();
    plugin.suspend();
    const auto off = host.screenshot();
    const CRect text = off.differenceFrom(running);
    EXPECT_TRUE(!text.isEmpty() && text.intersection(kIndication) == text) << text;

    plugin.dispatch(vst::EffectOpcode::SetBypass, 0, 1);
    reopen();
    EXPECT_EQ(host.screenshot().differenceFrom(off), CRect{});
    plugin.resume();
    EXPECT_NE(host.screenshot().differenceFrom(off), CRect{});
    EXPECT_NE(host.screenshot().differenceFrom(running), CRect{});
    plugin.dispatch(vst::EffectOpcode::SetBypass, 0, 0);
    EXPECT_EQ(host.screenshot().differenceFrom(running), CRect{});
}

} // namespace
} // namespace reverb
