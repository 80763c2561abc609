#include "tests/reverb/editor/EditorFixture.h"
#include "tests/support/editor/KeepBusy.h"
#include "tests/support/editor/ResourceCount.h"

#include <shlobj.h>

#include <thread>

namespace reverb {
namespace {

using Lifetime = EditorFixture;
using vst::EffectOpcode;

/// About what the views of a single opening take.
constexpr std::ptrdiff_t kHeapAllowance = 30'000;

TEST_F(Lifetime, OtherThreadsChangeNothingOnScreenUntilTheNextIdle)
{
    const auto before = host.screenshot();
    std::jthread([this] {
        plugin.dispatch(EffectOpcode::SetProgram, 0, 3);
        for (int index = 0; index < kParameterCount; ++index)
            plugin.setParameter(index, 1 - value(index));
        plugin.traits.connectedOutputs = 1;
        plugin.start(96000);
        plugin.dispatch(EffectOpcode::SetBypass, 0, 1);
    }).join();
    EXPECT_FALSE(GetUpdateRect(host.editorWindow(), nullptr, FALSE));
    RedrawWindow(host.editorWindow(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(support::Screenshot(host.editorWindow()).differenceFrom(before), CRect{});

    const auto caughtUp = host.screenshot();
    EXPECT_NE(caughtUp.differenceFrom(before), CRect{});
    reopen();
    EXPECT_EQ(host.screenshot().differenceFrom(caughtUp), CRect{}) << "the same as a new window shows";
}

TEST_F(Lifetime, AnIdleRepaintsOnlyWhatHasChanged)
{
    const auto scribble = [this] {
        const HDC device = GetDC(host.editorWindow());
        PatBlt(device, 0, 0, 630, 565, WHITENESS);
        ReleaseDC(host.editorWindow(), device);
        return support::Screenshot(host.editorWindow());
    };
    const auto blank = scribble();
    const DWORD start = GetTickCount();
    EXPECT_TRUE(host.waitUntil([start] { return GetTickCount() - start > 1500; })) << "until the meters thaw";
    EXPECT_EQ(host.screenshot().differenceFrom(blank), CRect{});

    EXPECT_TRUE(host.waitUntil([&] {
        plugin.process(support::noise(256, 0.5f));
        return host.screenshot().differenceFrom(blank) != CRect{};
    }));
    const CRect repainted = host.screenshot().differenceFrom(blank);
    EXPECT_EQ(repainted.intersection({13, 80, 616, 161}), repainted);
    EXPECT_EQ(host.screenshot().count(gui::kWhite, at::kGraph), at::kGraph.width() * at::kGraph.height());
}

TEST_F(Lifetime, TwoInstancesOpenAndCloseUnderAutomationAndLeakNothing)
{
    support::PluginHost otherPlugin(kReverbDll);
    otherPlugin.start();
    support::EditorHost otherHost(otherPlugin, {655, 20});
    const auto otherBefore = otherHost.screenshot();

    const auto cycle = [&](int rounds) {
        const std::jthread audioThread = support::keepBusy(plugin);
        for (int round = 0; round < rounds; ++round) {
            reopen();
            host.wheel(at::handle(at::kReverbTimeFader, 0.5f), 1);
        }
        host.close();
        plugin.takeEvents();
    };
    cycle(2);
    const auto handles = support::countResources();
    const auto heapBytes = support::heapBytesInUse();
    cycle(10);
    EXPECT_EQ(support::countResources(), handles);
    EXPECT_LT(support::heapBytesInUse() - heapBytes, kHeapAllowance);

    EXPECT_EQ(otherHost.screenshot().differenceFrom(otherBefore), CRect{});
    otherHost.click({45, 423});
    EXPECT_EQ(otherPlugin.getParameter(Parameter::CompTrack), 0);
}

TEST_F(Lifetime, TheHostMayCloseTheEditorInAMenuOrAMessageBox)
{
    for (const CPoint button : {at::kOptions, at::kSave}) {
        host.whenMenuOpens([this](HMENU) { host.close(); });
        host.click(button);
        host.open();
    }

    host.chooseFromNextMenu({"Save as new preset..."});
    host.whenDialogOpens([](HWND) {
        support::queueText("Kept");
        support::queueKey(VK_RETURN);
    });
    host.click(at::kSave);
    host.whenDialogOpens([this](HWND) { host.close(); });
    host.click(at::kDelete.centre());
    EXPECT_TRUE(std::filesystem::exists(presets / "Kept.qpr"));
    host.open();
    EXPECT_TRUE(showsName("Kept"));
}

TEST_F(Lifetime, TheHostMayCloseTheEditorInADragOrWhenItIsToldOfOne)
{
    constexpr CPoint kMfHandle{353, 109};
    constexpr CPoint kWideButton = at::kPage + CPoint{50, 30};
    host.press(kMfHandle);
    host.moveTo(kMfHandle + CPoint{0, -10});
    host.close();
    host.release();
    EXPECT_THAT(takeAutomated(), testing::Contains(Parameter::MfGain));

    for (const auto request : {vst::HostOpcode::BeginEdit, vst::HostOpcode::Automate}) {
        for (const CPoint control : {kMfHandle, kWideButton}) {
            automate({{Parameter::MfGain, 0.5f}, {Parameter::MfIn, 0}, {Parameter::EarlyShape, 1}});
            host.open();
            plugin.onRequest = [&](vst::HostOpcode opcode) {
                if (opcode == request)
                    host.close();
            };
            host.drag(control, control + CPoint{10, 10});
            plugin.onRequest = nullptr;
            EXPECT_EQ(host.editorWindow(), nullptr);
            takeAutomated();
        }
    }
}

class Sessions : public testing::Test, protected FreshSettings
{};

TEST_F(Sessions, SettingsSurviveUnloadingTheDll)
{
    presets.write("Other/Cave.qpr");
    settingsKey().write("Graph Scale", 80U);
    {
        support::PluginHost plugin(kReverbDll);
        support::EditorHost host(plugin);
        for (const char* entry : {"Clip Lights Hold 2 seconds", "Show Preset Name Path"}) {
            host.chooseFromNextMenu({entry});
            host.click(at::kOptions);
        }
        host.whenDialogOpens([this](HWND dialog) {
            const std::string chosen = presets / "Other";
            SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(chosen.c_str()));
            PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        });
        host.click(at::kBrowse);
    }
    EXPECT_EQ(GetModuleHandleA("Valmere Reverb Native.dll"), nullptr);
    EXPECT_EQ(settingsKey().readAs<std::uint32_t>("Graph Scale"), 20U);

    support::PluginHost plugin(kReverbDll);
    support::EditorHost host(plugin);
    const std::pair<CPoint, std::vector<std::string>> menus[] = {
        {at::kOptions, {"[x] Clip Lights Hold 2 seconds", "Show Preset Name Path"}}, {at::kLoad, {"Cave"}}};
    for (const auto& menu : menus) {
        host.whenMenuOpens([&menu](HMENU shown) {
            EXPECT_THAT(support::entriesOf(shown), testing::IsSupersetOf(menu.second));
            EndMenu();
        });
        host.click(menu.first);
    }
    EXPECT_FALSE(host.hasStepsLeft());
}

TEST_F(Sessions, AMissingPresetsFolderGivesWayToTheCurrentDirectory)
{
    settingsKey().removeValue("PresetPath");
    {
        const support::PluginHost neverShown(kReverbDll);
    }
    EXPECT_EQ(settingsKey().readAs<std::string>("PresetPath"),
              R"(C:\Program Files\Quillon\Valmere Plugins\Presets\Native\Valmere Reverb)");

    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(presets.path());
    {
        support::PluginHost plugin(kReverbDll);
        const support::EditorHost host(plugin);
    }
    std::filesystem::current_path(before);
    EXPECT_EQ(settingsKey().readAs<std::string>("PresetPath"), presets.path());
}

TEST_F(Sessions, OneHostGetsAWindowFivePixelsLarger)
{
    for (const auto& [product, margin] : {std::pair("Samplitude", 5), {"Samplitude Pro", 0}}) {
        support::PluginHost plugin(kReverbDll, {.product = product});
        support::EditorHost host(plugin);
        EXPECT_EQ(host.screenshot().bounds(), (CRect{0, 0, 630 + margin, 565 + margin}));
    }
}

} // namespace
} // namespace reverb
