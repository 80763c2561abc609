#include "platform/gui/controls/CKnob.h"
#include "tests/platform/gui/KitFixture.h"

namespace gui {
namespace {

using Slider = KitFixture;
using TextEdit = KitFixture;
using OptionMenu = KitFixture;
using support::HeldKeys;

constexpr CPoint kField = SampleEditor::kField.centre();
constexpr CPoint kOptions = SampleEditor::kOptions.centre();

TEST(KnobSweep, RunsClockwiseAndSplitsItsGapBetweenTheEnds)
{
    const KnobSweep sweep;
    EXPECT_FLOAT_EQ(sweep.valueAt(-1, 0), 1.0f / 6);
    EXPECT_FLOAT_EQ(sweep.valueAt(0, -1), 0.5f);
    EXPECT_FLOAT_EQ(sweep.valueAt(1, 0), 5.0f / 6);
    EXPECT_EQ(sweep.valueAt(1, 10), 1.0f);
    EXPECT_EQ(sweep.valueAt(-1, 10), 0.0f);
}

TEST_F(Slider, IsTakenByItsHandleAndWaitsAtTheEndForThePointer)
{
    host.drag({20, 20}, {20, 40});
    host.drag(kHandle, {20, 40}, support::Button::Right);
    EXPECT_EQ(plugin.takeEvents(), Events{});

    host.press(kHandle);
    for (const int y : {40, -10, 15, 65})
        host.moveTo({20, y});
    host.release();
    EXPECT_EQ(plugin.takeEvents(),
              (Events{{kBegin, 0}, {kAutomate, 0, 0.75f}, {kAutomate, 0, 1.0f}, {kAutomate, 0, 0.5f}, {kEnd, 0}}));
}

TEST_F(Slider, TakesTheWheelFineMovesAndTheDefaultClick)
{
    {
        const HeldKeys keys{VK_SHIFT};
        host.drag(kHandle, kHandle + CPoint{0, 20});
        EXPECT_FLOAT_EQ(plugin.getParameter(0), 0.48f);
        host.wheel(kHandle, 1);
        EXPECT_FLOAT_EQ(plugin.getParameter(0), 0.49f);
    }
    host.wheel(kHandle, -2);
    EXPECT_FLOAT_EQ(plugin.getParameter(0), 0.29f);

    plugin.takeEvents();
    editor.slider->setDefaultValue(1.0f);
    const HeldKeys keys{VK_CONTROL};
    host.click({20, 20});
    host.wheel(kHandle, 1);
    EXPECT_EQ(plugin.takeEvents(), (Events{{kBegin, 0}, {kAutomate, 0, 1.0f}, {kEnd, 0}}));
}

TEST_F(TextEdit, HandsOverTextOnReturnOrAClickElsewhereButNotOnEscapeOrUnchanged)
{
    host.click(kField);
    host.type("-6.5");
    host.pressKey(VK_RETURN);
    EXPECT_EQ(plugin.takeEvents(), (Events{{kBegin, 1}, {kEnd, 1}}));

    host.click(kField);
    host.type("99");
    host.pressKey(VK_ESCAPE);

    host.click(kField);
    editor.field->setText("automated");
    host.pressKey(VK_RETURN);
    EXPECT_EQ(editor.field->getText(), "automated");

    host.click(kField);
    host.type("12");
    host.click({180, 110});
    EXPECT_EQ(editor.typed, (Texts{"-6.5", "12"}));
    EXPECT_TRUE(support::windowsInside(host.editorWindow()).empty());
}

TEST_F(TextEdit, TakesKeysThatTheHostPassesOnOnlyWhileItIsOpen)
{
    using vst::VirtualKey;
    const auto pass = [&](char character, VirtualKey key = VirtualKey::None) {
        return plugin.dispatch(vst::EffectOpcode::EditorKeyDown, character, static_cast<int>(key)) != 0;
    };
    EXPECT_FALSE(pass(' ', VirtualKey::Space));

    host.click(kField);
    EXPECT_TRUE(pass(0, VirtualKey::Subtract) && pass('4') && pass('x') && pass(0, VirtualKey::Back) &&
                pass(0, VirtualKey::Numpad9) && pass(0, VirtualKey::Enter));
    EXPECT_EQ(editor.typed, Texts{"-49"});
}

TEST_F(OptionMenu, TogglesTheChosenEntryAndTellsNobodyWhenDismissed)
{
    host.chooseFromNextMenu({"R&B"});
    host.click(kOptions);

    host.whenMenuOpens([&](HMENU menu) {
        EXPECT_EQ(support::entriesOf(menu), (Texts{"[x] First", "-", "[x] R&B"}));
        UpdateWindow(support::findMenuWindow());
        const support::Screenshot shown(support::findMenuWindow());
        EXPECT_GT(shown.count(SampleEditor::kScheme.background, shown.bounds()),
                  shown.bounds().width() * shown.bounds().height() / 2);
        support::queueKey(VK_ESCAPE);
    });
    host.click(kOptions);
    EXPECT_EQ(editor.chosen, std::vector{2});
    EXPECT_EQ(plugin.takeEvents(), Events{});
}

TEST_F(OptionMenu, GivesThePathThroughItsSubmenus)
{
    const Menu halls{{"Small"}, {"Large"}};
    const Menu rooms{{"Booth"}, {.text = "Halls", .submenu = halls}};
    const Menu menu{{"Title"}, MenuEntry::separator(), {.text = "Rooms", .submenu = rooms}};
    std::optional<MenuPath> choice;
    host.chooseFromNextMenu({"Rooms", "Halls", "Large"});
    clickToRun([&] { choice = frame().popUpMenu(menu, SampleEditor::kScheme, {0, 60}); });
    EXPECT_EQ(choice, (MenuPath{2, 1, 1}));
}

} // namespace
} // namespace gui
