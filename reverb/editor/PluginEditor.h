#pragma once

#include "platform/gui/AEffGUIEditor.h"
#include "reverb/editor/controls/OptionsButton.h"
#include "reverb/editor/logic/Metering.h"
#include "reverb/editor/logic/Settings.h"
#include "reverb/editor/presets/PresetManager.h"

#include <atomic>

namespace reverb {

/// A flag that any thread raises and the GUI thread lowers.
class Note
{
public:
    void post() { raised = true; }
    bool take() { return raised.exchange(false); }

private:
    std::atomic<bool> raised = false;
};

/// What the maker's editors have in common: the user's settings, the options menu with its about screen and
/// indications, the preset bar, and the pacing of the meters.
///
/// The effect's calls come from any thread and only leave a note, which the GUI thread shows at its next idle.
/// The host may close the editor from inside any call to the effect, so pointers to views are checked after one.
class CPluginEditor : public gui::AEffGUIEditor, public EffectEditor, protected gui::CControlListener
{
public:
    /// Saves the settings.
    ~CPluginEditor() override;

    // [any thread]
    void setEnabled(bool on) final { enabled = on; }
    void showBypass(bool on) final { bypassShown = on; }
    void showOff(bool on) final { offShown = on; }
    void setChannelLayout(int outputs) final;
    void markSlotClean() final { slotClean.post(); }
    void showProgramName() final { programName.post(); }

protected:
    static constexpr int kOptionsTag = 99;

    /// Loads the settings through `settingsStore` and hands the effect the two that are its own.
    CPluginEditor(CValmereAudioEffectX& owningEffect, std::string editorName, const gui::CRect& size,
                  std::shared_ptr<CRegistrySettings> settingsStore);

    void createOptionsButton(gui::CFrame& frame, const gui::CRect& rect, int clickLimit, gui::SharedBitmap aboutImage,
                             const std::string& version);
    void openPresetManager(gui::CFrame& frame, const PresetBarImages& images);

    /// To be called when the control with `kOptionsTag` reports.
    void optionsMenuChosen();

    /// A change by the user: it goes to the effect and the host, and the preset counts as modified.
    void editParameter(int index, float value);

    /// Passes the "OverMode" setting on to the clip lights.
    virtual void applyClipHoldMode() = 0;
    int getOverMode() const { return settings.overMode; }

    /// Runs at most every 40 ms, and only while there is something to see.
    virtual void updateMeters(std::uint32_t now) = 0;

    void showPosted() override;
    void animate() final;
    void closing() override;

private:
    CValmereAudioEffectX& effect;
    const std::string name;
    const std::shared_ptr<CRegistrySettings> store;
    EditorSettings settings;
    IdleThrottle idleThrottle;

    std::atomic<bool> enabled = true;
    std::atomic<bool> bypassShown = false;
    std::atomic<bool> offShown = false;
    std::atomic<bool> mono = false;
    Note layoutChange;
    Note slotClean;
    Note programName;

    // Null while the editor is closed.
    COptionsButton* optionsButton = nullptr;
    CPresetManager* presetManager = nullptr;
};

} // namespace reverb
