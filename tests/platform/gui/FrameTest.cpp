#include "tests/platform/gui/KitFixture.h"

#include <thread>

namespace gui {
namespace {

using Frame = KitFixture;
using support::Button;

constexpr CColor kGreen{0, 255, 0};
constexpr CRect kProbe = SampleEditor::kProbe;

TEST_F(Frame, RedrawsOnlyWhatIsDirtyAndUncoversFromItsBackBuffer)
{
    Probe& other = frame().addView<Probe>(CRect{160, 80, 190, 120}, kWhite);
    const auto before = host.screenshot();
    editor.probe->draws = other.draws = 0;

    editor.probe->colour = other.colour = kGreen;
    editor.probe->setDirty();
    editor.probe->setDirty();
    EXPECT_EQ(host.screenshot().differenceFrom(before), kProbe);

    InvalidateRect(host.editorWindow(), nullptr, TRUE);
    EXPECT_EQ(host.screenshot().differenceFrom(before), kProbe);
    EXPECT_EQ(editor.probe->draws, 1);
    EXPECT_EQ(other.draws, 0);
}

TEST_F(Frame, PassesClicksThroughViewsThatAreHiddenOrIgnoreTheMouse)
{
    const auto before = host.screenshot();
    auto& page = frame().addView<CViewContainer>(CRect{100, 5, 200, 105});
    Probe& inner = page.addView<Probe>(CRect{20, 20, 40, 40}, kGreen);
    EXPECT_EQ(host.screenshot().differenceFrom(before), (CRect{120, 25, 140, 45}));
    host.click({123, 29});

    inner.setMouseEnabled(false);
    host.click({124, 30});
    inner.setMouseEnabled(true);

    page.setVisible(false);
    EXPECT_TRUE(host.screenshot().differenceFrom(before).isEmpty());
    host.click({123, 29}, Button::Right);
    EXPECT_EQ(inner.log, (Texts{"left 3,4", "released"}));
    EXPECT_EQ(editor.probe->log, (Texts{"left 14,20", "released", "right 13,19", "released"}));
}

TEST_F(Frame, FollowsADragOutOfTheWindowUntilTheCaptureIsLost)
{
    host.press(kProbe.topLeft());
    host.moveTo({400, 300});
    host.release(Button::Right);
    SetCapture(host.hostWindow());
    host.moveTo({120, 20});
    ReleaseCapture();
    host.release();
    EXPECT_EQ(editor.probe->log, (Texts{"left 0,0", "move 290,290", "cancelled"}));
}

TEST_F(Frame, EndsADragWhoseReleaseWasNeverSeenAtTheNextPress)
{
    host.press(kHandle);
    SendMessageA(host.editorWindow(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kProbe.left, kProbe.top));
    EXPECT_EQ(plugin.takeEvents(), (Events{{kBegin, 0}, {kEnd, 0}}));
    EXPECT_EQ(editor.probe->log, Texts{"left 0,0"});
    host.release();
}

TEST_F(Frame, EndsADragAfterTheCallThatRanAMenuInIt)
{
    editor.probe->onHold = [&](std::chrono::milliseconds held) {
        if (held < std::chrono::milliseconds(100))
            return;
        frame().popUpMenu({{"Only"}}, SampleEditor::kScheme, {0, 60});
        editor.probe->log.emplace_back("menu closed");
    };
    host.whenMenuOpens([](HMENU) { support::queueKey(VK_ESCAPE); });
    host.press(kProbe.topLeft());
    ASSERT_TRUE(host.waitUntil([&] { return editor.probe->log.size() > 1; }));
    host.release();
    EXPECT_EQ(editor.probe->log, (Texts{"left 0,0", "menu closed", "cancelled"}));
}

TEST_F(Frame, PutsTheModalViewOnTopAndGivesItEveryClick)
{
    Probe& cover = frame().addView<Probe>(kProbe, kGreen);
    ASSERT_TRUE(frame().setModalView(editor.probe));
    EXPECT_FALSE(frame().setModalView(&cover));
    EXPECT_EQ(host.screenshot().at(kProbe.centre()), editor.probe->colour);

    host.click(kHandle);
    host.wheel(kHandle, 1);
    EXPECT_EQ(editor.probe->log, (Texts{"left -90,55", "released"}));
    EXPECT_EQ(plugin.takeEvents(), Events{});
}

TEST_F(Frame, ShowsTheLatestValueFromAnotherThreadOnlyAtTheNextIdle)
{
    std::thread([&] {
        plugin.setParameter(0, 0.1f);
        plugin.setParameter(0, 1.0f);
    }).join();
    EXPECT_EQ(editor.slider->getValue(), 0.5f);

    plugin.dispatch(vst::EffectOpcode::EditorIdle);
    EXPECT_EQ(support::Screenshot(host.editorWindow()).at(SampleEditor::kSlider.topLeft()), kWhite);
    EXPECT_EQ(plugin.takeEvents(), Events{});
}

} // namespace
} // namespace gui
