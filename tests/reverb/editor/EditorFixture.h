#pragma once

#include "platform/gui/draw/Font.h"
#include "platform/system/Registry.h"
#include "reverb/effect/ParameterTable.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/editor/EditorHost.h"

#include <gmock/gmock.h>

namespace reverb {

using gui::CPoint;
using gui::CRect;

/// Places in the editor, as a user sees them. They are stated apart from the editor's own tables on purpose.
namespace at {

inline constexpr CPoint kCompare{23, 12};
inline constexpr CPoint kLoad{68, 12};
inline constexpr CPoint kPrevious{103, 12};
inline constexpr CPoint kNext{124, 12};
inline constexpr CRect kName{138, 5, 479, 19};
inline constexpr CPoint kSave{506, 12};
inline constexpr CPoint kBrowse{554, 12};
inline constexpr CRect kDelete{582, 5, 623, 19};
inline constexpr CPoint kOptions{30, 37};
inline constexpr CRect kGraph{61, 53, 568, 165};
inline constexpr CPoint kEarlyTab{280, 182};
inline constexpr CPoint kEqTab{510, 182};
inline constexpr CPoint kPage{163, 196};
inline constexpr CRect kReverbTimeField{172, 545, 213, 555};
inline constexpr CPoint kWetOnly{583, 477};

/// The middle of the handle of a fader whose top-left corner is given.
constexpr CPoint handle(CPoint fader, float value)
{
    return fader + CPoint{10, 10 + static_cast<int>((1 - value) * 110)};
}

inline constexpr CPoint kReverbTimeFader{184, 412};

} // namespace at

inline constexpr const char* kReverbDll = DIST_DIR "/Valmere Reverb Native.dll";

sys::RegistryKey settingsKey();

/// Starts the reverb's settings afresh, with its presets in a folder of their own.
struct FreshSettings
{
    FreshSettings();

    support::TemporaryFolder presets;
};

/// The real DLL with its editor open.
class EditorFixture : public testing::Test, protected FreshSettings
{
protected:
    EditorFixture();
    void TearDown() override { EXPECT_FALSE(host.hasStepsLeft()) << "a menu or a dialog never opened"; }

    float value(int index) const { return plugin.getParameter(index); }

    /// The value in the parameter's unit.
    float real(int index) const { return static_cast<float>(mapNormalisedValue(value(index), parameterRow(index))); }

    /// Automates parameters as a host would, and lets the editor catch up.
    void automate(std::initializer_list<std::pair<int, float>> settings);

    /// The parameters that the host has been told of since the last call, in order and without repeats. Each gesture
    /// must have been closed.
    std::vector<int> takeAutomated();

    /// Whether an area holds exactly this text on black.
    bool showsText(const CRect& area, std::string_view text, const gui::TextStyle& style);
    bool showsName(std::string_view name) { return showsText(at::kName, name, {gui::kFont4, gui::kWhite}); }

    void choose(CPoint button, const std::vector<std::string>& path);
    std::vector<std::string> entriesOfMenuAt(CPoint button);
    void reopen();

    support::PluginHost plugin{kReverbDll};
    support::EditorHost host{plugin};
};

} // namespace reverb
