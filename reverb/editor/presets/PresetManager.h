#pragma once

#include "platform/gui/views/CFrame.h"
#include "reverb/CommonPluginCode/ValmereAudioEffectX.h"
#include "reverb/editor/controls/ValueField.h"
#include "reverb/editor/presets/MenuButton.h"

namespace reverb {

/// The film strips of the preset bar's buttons.
struct PresetBarImages
{
    gui::SharedBitmap button;
    gui::SharedBitmap previous;
    gui::SharedBitmap next;
    gui::SharedBitmap compare;
};

/// The preset bar along the top of the editor: it loads, saves and deletes the preset files under one folder, shows
/// the name of the current one, and works the A/B compare.
///
/// The frame keeps it. When the editor is closed under a menu or a dialog, that counts as cancelled, so the manager
/// never goes on to touch the effect or the settings.
class CPresetManager final : private gui::CControlListener
{
public:
    /// `presetsFolder` is the editor's setting, which follows the folder that the bar shows.
    CPresetManager(gui::CFrame& editorFrame, CValmereAudioEffectX& editedEffect, std::string& presetsFolder,
                   const PresetBarImages& images);

    void setABState(const ABState& state) { abState = state; }
    const ABState& getABState() const { return abState; }
    void setSlotClean(bool clean) { abState.clean[abState.currentSlot] = clean; }

    /// The user has changed a parameter: the name gets its "*".
    void markModified();

    void setShowPath(bool shown);

    /// Selects and shows the file of that name. Without one, nothing is selected and the name is shown in brackets.
    void setPresetName(const std::string& name);

    /// Null when no file is selected.
    const PresetFile* getSelectedFile() const { return library.getSelected(); }

private:
    void valueChanged(gui::CControl& control) override;

    /// The selected file's name, with its folders if they are to be shown and with a "*" if it has been modified.
    std::string presetDisplayName() const;
    bool isSlotClean() const { return abState.clean[abState.currentSlot]; }
    void showName(std::string text);
    void updateDeleteButton();

    void setPresetsFolder(const std::string& path);
    void loadPreset(const PresetFile* file);
    void saveChosen(CSaveMenuButton::Choice choice);
    bool confirmOverwrite(const std::string& path);
    void savePreset(const std::string& path);
    void saveAsNewPreset();
    void browseFolder();
    void deleteSelectedPreset();
    void compareChosen(CCompareMenuButton::Choice choice);

    gui::CFrame& frame;
    CValmereAudioEffectX& effect;
    std::string& folderSetting;
    PresetLibrary library;
    ABState abState;
    bool showPath = true;
    bool presetLoaded = false; ///< A file has been loaded or saved from this bar.

    CPresetSelector* selector = nullptr;
    CValueLabel* nameDisplay = nullptr;
    CSaveMenuButton* saveButton = nullptr;
    CPushButton* deleteButton = nullptr;
    CCompareMenuButton* compareButton = nullptr;
};

} // namespace reverb
