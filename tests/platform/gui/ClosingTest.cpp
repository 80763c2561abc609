#include "platform/gui/views/CFileSelector.h"
#include "tests/platform/gui/KitFixture.h"
#include "tests/support/editor/ResourceCount.h"

#include <thread>

namespace gui {
namespace {

class Closing : public KitFixture
{
protected:
    /// Something that keeps the user in a message loop of its own. It answers whether the user chose anything.
    struct NestedLoop
    {
        const char* name;
        bool isMenu;
        std::function<bool(CFrame&)> run;
    };

    static std::vector<NestedLoop> nestedLoops()
    {
        const auto selector = [](VstFileSelect::Command command) {
            return [command](CFrame& frame) {
                return CFileSelector(frame).run({command, "Title", "C:\\"}).has_value();
            };
        };
        return {
            {"menu", true,
             [](CFrame& frame) { return frame.popUpMenu({{"A"}}, SampleEditor::kScheme, {}).has_value(); }},
            {"error", false, [](CFrame& frame) { return frame.showError("Caption", "Text"), false; }},
            {"question", false, [](CFrame& frame) { return frame.confirm("Caption", "Text"); }},
            {"save", false, selector(VstFileSelect::Command::Save)},
            {"folder", false, selector(VstFileSelect::Command::Folder)},
        };
    }

    void whenInside(const NestedLoop& loop, const std::function<void()>& action)
    {
        if (loop.isMenu)
            host.whenMenuOpens([action](HMENU) { action(); });
        else
            host.whenDialogOpens([action](HWND) { action(); });
    }

    /// Expires when the frame and its views are destroyed.
    std::weak_ptr<int> watchViews() { return frame().keep<std::shared_ptr<int>>(std::make_shared<int>()); }

    void expectNothingLeft()
    {
        EXPECT_TRUE(host.waitUntil([&] { return !host.editorWindow(); }));
        EXPECT_EQ(support::findDialog(), nullptr);
        EXPECT_EQ(support::findMenuWindow(), nullptr);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_TRUE(IsWindowEnabled(host.hostWindow()));
    }
};

TEST_F(Closing, InADragEndsItsEditOnce)
{
    host.press(kHandle);
    host.close();
    host.moveTo({20, 20});
    host.release();
    EXPECT_EQ(plugin.takeEvents(), (Events{{kBegin, 0}, {kEnd, 0}}));
    expectNothingLeft();
}

TEST_F(Closing, FromInsideTheHostsCallbackKeepsTheViewsUntilTheyHaveReturned)
{
    for (const auto opcode : {kBegin, kAutomate, kEnd}) {
        const auto views = watchViews();
        plugin.onRequest = [&](vst::HostOpcode request) {
            if (request != opcode)
                return;
            host.close();
            EXPECT_FALSE(views.expired());
        };
        host.drag(kHandle, {20, 40});
        plugin.onRequest = nullptr;

        const Events events = plugin.takeEvents();
        EXPECT_EQ(std::ranges::count(events, kBegin, &support::EditEvent::opcode), 1);
        EXPECT_EQ(std::ranges::count(events, kEnd, &support::EditEvent::opcode), 1);
        EXPECT_TRUE(views.expired());
        expectNothingLeft();
        plugin.setParameter(0, 0.5f);
        host.open();
    }
}

TEST_F(Closing, WhileTypingDropsTheText)
{
    host.click(SampleEditor::kField.centre());
    host.type("12");
    host.close();
    EXPECT_EQ(editor.typed, Texts{});
    expectNothingLeft();
}

TEST_F(Closing, InsideAMenuOrDialogCancelsItFromEitherThread)
{
    for (const bool fromAnotherThread : {false, true}) {
        for (const NestedLoop& loop : nestedLoops()) {
            SCOPED_TRACE(loop.name);
            const auto views = watchViews();
            std::thread closer;
            whenInside(loop,
                       [&] { fromAnotherThread ? void(closer = std::thread([&] { host.close(); })) : host.close(); });
            clickToRun([&] {
                EXPECT_FALSE(loop.run(frame()));
                EXPECT_FALSE(views.expired());
            });
            if (closer.joinable())
                closer.join();
            EXPECT_TRUE(views.expired());
            expectNothingLeft();
            host.open();
        }
    }
}

TEST_F(Closing, FromAnotherThreadWaitsForTheRunningIdleButNotForTheMessageLoop)
{
    std::atomic<bool> closed = false;
    std::thread closer;
    editor.onAnimate = [&] {
        closer = std::thread([&] {
            host.close();
            closed = true;
        });
        Sleep(200);
        EXPECT_FALSE(closed);
    };
    plugin.dispatch(vst::EffectOpcode::EditorIdle);
    closer.join();
    expectNothingLeft();
}

TEST_F(Closing, AfterTheHostHasDestroyedItsWindowInADragStillEndsTheEdit)
{
    host.press(kHandle);
    DestroyWindow(host.hostWindow());
    host.release();
    plugin.setParameter(0, 1.0f);
    host.settle();
    host.close();
    EXPECT_EQ(plugin.takeEvents(), (Events{{kBegin, 0}, {kEnd, 0}}));
}

TEST_F(Closing, LeavesNoHandleAndNoWindowClassBehind)
{
    const auto useEverything = [&] {
        host.chooseFromNextMenu({"First"});
        host.click(SampleEditor::kOptions.centre());
        host.click(SampleEditor::kField.centre());
        host.type("1");
        host.close();
        host.open();
    };
    useEverything();
    const auto before = support::countResources();
    for (int round = 0; round < 3; ++round)
        useEverything();
    EXPECT_EQ(support::countResources(), before);

    const auto windowClass = MAKEINTATOM(GetClassLongA(host.editorWindow(), GCW_ATOM));
    WNDCLASSA description{};
    EXPECT_TRUE(GetClassInfoA(GetModuleHandleA(nullptr), windowClass, &description));
    host.close();
    EXPECT_FALSE(GetClassInfoA(GetModuleHandleA(nullptr), windowClass, &description));
}

TEST(ResourceCount, SeesALeakOfEachKind)
{
    const auto before = support::countResources();
    const HWND window = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    const HMENU menu = CreatePopupMenu();
    const HBITMAP bitmap = CreateBitmap(1, 1, 1, 1, nullptr);
    const auto after = support::countResources();
    EXPECT_GT(after.windows, before.windows);
    EXPECT_GT(after.menus, before.menus);
    EXPECT_GT(after.gdiObjects, before.gdiObjects);
    DeleteObject(bitmap);
    DestroyMenu(menu);
    DestroyWindow(window);

    const auto heapBefore = support::heapBytesInUse();
    const CBitmap image(90, 100, {});
    EXPECT_GE(support::heapBytesInUse() - heapBefore, std::ssize(std::as_bytes(image.getPixels())));
}

} // namespace
} // namespace gui
