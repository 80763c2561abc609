#include "tests/limiter/Limiter.h"
#include "tests/support/editor/EditorHost.h"
#include "tests/support/editor/KeepBusy.h"
#include "tests/support/editor/ResourceCount.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

namespace limiter {
namespace {

/// Less than the smallest of the editor's images.
constexpr std::ptrdiff_t kHeapAllowance = 30'000;

TEST(LimiterEditorLifetime, OpeningAndClosingUnderAutomationLeaksNothing)
{
    support::PluginHost plugin = loadLimiter();
    plugin.start();
    support::EditorHost host(plugin);
    const auto cycle = [&](int rounds) {
        const std::jthread audioThread = support::keepBusy(plugin);
        for (int round = 0; round < rounds; ++round) {
            host.close();
            host.open();
            host.click({60, 15});
        }
        host.close();
    };

    cycle(1);
    const auto handles = support::countResources();
    const auto heapBytes = support::heapBytesInUse();
    cycle(15);
    EXPECT_EQ(support::countResources(), handles);
    EXPECT_LT(support::heapBytesInUse() - heapBytes, kHeapAllowance);
}

TEST(LimiterEditorLifetime, TheDllCanBeUnloadedInADragAndLoadedAgain)
{
    const auto useOnce = [] {
        {
            support::PluginHost plugin = loadLimiter();
            support::EditorHost host(plugin);
            host.press({119, 330});
            host.moveTo({137, 330});
            EXPECT_FLOAT_EQ(plugin.getParameter(kHold), 0.6f);
        }
        support::queueButton(support::Button::Left, false);
        EXPECT_EQ(GetModuleHandleA("RX40031 4821.dll"), nullptr);
    };

    useOnce();
    const auto handles = support::countResources();
    useOnce();
    EXPECT_EQ(support::countResources(), handles);
}

TEST(LimiterEditorLifetime, SurvivesAHostThatDestroysAndUnloadsItFromInsideAClick)
{
    // The DLL stays in memory after this, so a copy is used.
    const auto copy = std::filesystem::temp_directory_path() / "Doomed.dll";
    CopyFileA(DIST_DIR "/RX40031 4821.dll", copy.string().c_str(), FALSE);
    static std::optional<sys::Module> module;
    module = sys::Module::load(copy.string());
    ASSERT_TRUE(module);

    const vst::HostCallback host = [](vst::AEffect* effect, vst::HostOpcode opcode, auto...) -> std::intptr_t {
        if (opcode == vst::HostOpcode::Automate) {
            effect->dispatcher(effect, vst::EffectOpcode::Close, 0, 0, nullptr, 0);
            module.reset();
        }
        return vst::kInterfaceVersion;
    };
    vst::AEffect* effect = module->find<vst::EntryFunction>("VSTPluginMain")(host);
    const HWND window = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 400, 420, nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(effect->dispatcher(effect, vst::EffectOpcode::EditorOpen, 0, 0, window, 0), 1);

    const LPARAM outputMark = MAKELPARAM(294, 326);
    SendMessageA(GetWindow(window, GW_CHILD), WM_LBUTTONDOWN, MK_LBUTTON, outputMark);
    EXPECT_FALSE(module);
    EXPECT_TRUE(support::windowsInside(window).empty());
    DestroyWindow(window);
}

} // namespace
} // namespace limiter
