#include "reverb/editor/presets/PresetFileDialog.h"

#include "reverb/CommonPluginCode/PresetFileName.h"

#include <utility>

namespace reverb {

CPresetFileDialog::CPresetFileDialog(gui::CFrame& frame, std::string presetsFolder)
    : selector(frame), initialFolder(std::move(presetsFolder))
{}

std::optional<std::string> CPresetFileDialog::saveDialog()
{
    return selector.run({.command = gui::VstFileSelect::Command::Save,
                         .title = "Save Preset...",
                         .initialFolder = initialFolder,
                         .fileType = {"Corvane Preset File", std::string(kPresetExtension.substr(1))}});
}

std::optional<std::string> CPresetFileDialog::folderDialog()
{
    return selector.run({.command = gui::VstFileSelect::Command::Folder,
                         .title = "Choose new presets folder",
                         .initialFolder = initialFolder});
}

} // namespace reverb
