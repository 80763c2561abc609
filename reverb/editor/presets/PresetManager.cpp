#include "reverb/editor/presets/PresetManager.h"

#include "platform/system/Folder.h"
#include "reverb/CommonPluginCode/PresetFileName.h"
#include "reverb/editor/presets/PresetFileDialog.h"

#include <utility>

namespace reverb {
namespace {

constexpr int kSelectorTag = 9000;
constexpr int kSaveTag = 9001;
constexpr int kNextTag = 9002;
constexpr int kPreviousTag = 9003;
constexpr int kBrowseTag = 9004;
constexpr int kDeleteTag = 9007;
constexpr int kCompareTag = 9008;

// The bar in its narrowest form. In a wider editor the name takes up the extra room.
constexpr int kNarrowestBar = 511;
constexpr gui::CRect kCompareRect{6, 5, 41, 19};
constexpr gui::CRect kSelectorRect{48, 5, 89, 19};
constexpr gui::CRect kPreviousRect{96, 5, 110, 19};
constexpr gui::CRect kNextRect{117, 5, 131, 19};
constexpr gui::CRect kNameRect{138, 5, 360, 19};
constexpr gui::CRect kSaveRect{367, 5, 408, 19};
constexpr gui::CRect kBrowseRect{415, 5, 456, 19};
constexpr gui::CRect kDeleteRect{463, 5, 504, 19};

constexpr const char* kCannotBeUndone = "\n\tThis action cannot be undone.";

/// With the extension added, a path still fits the system's limit.
constexpr std::size_t kLongestPathWithoutExtension = 255;

} // namespace

CPresetManager::CPresetManager(gui::CFrame& editorFrame, CValmereAudioEffectX& editedEffect, std::string& presetsFolder,
                               const PresetBarImages& images)
    : frame(editorFrame), effect(editedEffect), folderSetting(presetsFolder)
{
    setPresetsFolder(folderSetting);

    gui::CControlListener* const listener = this;
    const gui::CPoint extra{frame.getBackground()->getWidth() - kNarrowestBar, 0};
    selector = &frame.addView<CPresetSelector>(kSelectorRect, listener, kSelectorTag, images.button, library);
    frame.addView<CPushButton>(kNextRect, listener, kNextTag, images.next);
    frame.addView<CPushButton>(kPreviousRect, listener, kPreviousTag, images.previous);
    nameDisplay = &frame.addView<CValueLabel>(kNameRect.unitedWith(kNameRect.movedBy(extra)), "Default");
    saveButton = &frame.addView<CSaveMenuButton>(kSaveRect.movedBy(extra), listener, kSaveTag, images.button);
    frame.addView<CPushButton>(kBrowseRect.movedBy(extra), listener, kBrowseTag, images.button, "Browse");
    deleteButton =
        &frame.addView<CPushButton>(kDeleteRect.movedBy(extra), listener, kDeleteTag, images.button, "Delete");
    compareButton = &frame.addView<CCompareMenuButton>(kCompareRect, listener, kCompareTag, images.compare);
    updateDeleteButton();
}

void CPresetManager::markModified()
{
    if (!isSlotClean())
        return;
    setSlotClean(false);
    setPresetName(presetDisplayName());
}

void CPresetManager::setShowPath(bool shown)
{
    if (std::exchange(showPath, shown) != shown)
        showName(presetDisplayName());
}

void CPresetManager::setPresetName(const std::string& name)
{
    library.select(library.findPreset(barePresetName(name)));
    showName(library.getSelected() ? presetDisplayName() : "(" + name + ")");
}

std::string CPresetManager::presetDisplayName() const
{
    std::string name = library.isEmpty() ? "No Presets" : "Default";
    if (const PresetFile* file = library.getSelected())
        name = showPath ? file->nameWithFolders : file->name;
    return isSlotClean() ? name : name + "*";
}

void CPresetManager::showName(std::string text)
{
    nameDisplay->setText(std::move(text));
    updateDeleteButton();
}

void CPresetManager::updateDeleteButton()
{
    deleteButton->setVisible(presetLoaded && library.getSelected());
}

void CPresetManager::valueChanged(gui::CControl& control)
{
    switch (control.getTag()) {
    case kSelectorTag:
        return loadPreset(selector->getChosenFile());
    case kNextTag:
        return loadPreset(library.nextPreset());
    case kPreviousTag:
        return loadPreset(library.previousPreset());
    case kSaveTag:
        return saveChosen(saveButton->getChoice());
    case kBrowseTag:
        return browseFolder();
    case kDeleteTag:
        return deleteSelectedPreset();
    case kCompareTag:
        return compareChosen(compareButton->getChoice());
    default:
        return;
    }
}

void CPresetManager::setPresetsFolder(const std::string& path)
{
    library.read(path);
    folderSetting = library.getFolder();
}

void CPresetManager::loadPreset(const PresetFile* file)
{
    if (!file)
        return;
    using enum CValmereAudioEffectX::LoadResult;
    auto result = Cancelled;
    std::string error;
    frame.watchForDialogs([&] { result = effect.loadPresetFile(file->path, error); });
    if (result == Refused)
        frame.showError("Error loading preset file " + file->path, error);
    if (result != Loaded)
        return;

    library.select(file);
    presetLoaded = true;
    setSlotClean(true);
    showName(presetDisplayName());
}

void CPresetManager::saveChosen(CSaveMenuButton::Choice choice)
{
    using enum CSaveMenuButton::Choice;
    if (choice == Cancel)
        return;
    const PresetFile* current = library.findPreset(barePresetName(nameDisplay->getText()));
    if (choice == SaveAsNew || !current)
        return saveAsNewPreset();

    // Saving reads the folder again, which discards the file that the path comes from.
    if (const std::string path = current->path; choice == OverwriteNow || confirmOverwrite(path))
        savePreset(path);
}

bool CPresetManager::confirmOverwrite(const std::string& path)
{
    return frame.confirm("Overwrite Preset?", "Are you sure you want to overwrite " + path + "?" + kCannotBeUndone);
}

void CPresetManager::savePreset(const std::string& path)
{
    if (std::string error; !effect.savePresetFile(path, error))
        return frame.showError("Error saving preset file " + path, error);

    setPresetsFolder(folderSetting);
    const std::string name(presetNameOf(path));
    const PresetFile* saved = library.findByPath(path);
    library.select(saved ? saved : library.findPreset(name));
    presetLoaded = true;
    setSlotClean(true);
    showName(name);
}

void CPresetManager::saveAsNewPreset()
{
    auto path = CPresetFileDialog(frame, library.getFolder()).saveDialog();
    if (!path)
        return;
    if (path->find(kPresetExtension) == std::string::npos) {
        path = path->substr(0, kLongestPathWithoutExtension).append(kPresetExtension);
        // The dialog has not seen this name, so it has not asked about it.
        if (sys::exists(*path) && !confirmOverwrite(*path))
            return;
    }
    savePreset(*path);
}

void CPresetManager::browseFolder()
{
    const auto path = CPresetFileDialog(frame, library.getFolder()).folderDialog();
    if (!path)
        return;
    setPresetsFolder(*path);
    updateDeleteButton();
}

void CPresetManager::deleteSelectedPreset()
{
    // The host may select another program while the question is up, but the user was asked about this file.
    const PresetFile* file = library.getSelected();
    const std::string question = "Are you sure you want to delete the current preset?";
    if (!file || !frame.confirm("Delete Preset?", question + kCannotBeUndone))
        return;
    if (!CValmereAudioEffectX::deletePresetFile(file->path))
        return frame.showError("Error deleting preset file " + file->path, "Unable to delete preset file");

    setPresetsFolder(folderSetting);
    presetLoaded = false;
    showName("untitled");
}

void CPresetManager::compareChosen(CCompareMenuButton::Choice choice)
{
    const int otherSlot = 1 - abState.currentSlot;
    if (choice == CCompareMenuButton::Choice::Swap) {
        abState.currentSlot = otherSlot;
        effect.swapABSlots();
    } else if (choice == CCompareMenuButton::Choice::CopyToOther) {
        abState.clean[otherSlot] = isSlotClean();
        effect.copyToOtherSlot();
    }
}

} // namespace reverb
