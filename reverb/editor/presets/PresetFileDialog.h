#pragma once

#include "platform/gui/views/CFileSelector.h"

namespace reverb {

/// The two dialogs of the preset bar. Each gives the path chosen, or nothing when it is cancelled.
class CPresetFileDialog
{
public:
    CPresetFileDialog(gui::CFrame& frame, std::string presetsFolder);

    std::optional<std::string> saveDialog();
    std::optional<std::string> folderDialog();

private:
    gui::CFileSelector selector;
    std::string initialFolder;
};

} // namespace reverb
