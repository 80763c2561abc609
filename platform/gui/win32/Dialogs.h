#pragma once

#include "platform/gui/views/CFileSelector.h"

#include <windows.h>

#include <vector>

namespace gui {

/// True when the user answered OK. `style` holds MB_ flags.
bool showMessageBox(HWND owner, const std::string& caption, const std::string& text, UINT style);

/// The open or the save dialog.
std::optional<std::string> showFileDialog(HWND owner, const VstFileSelect& request);

std::optional<std::string> showFolderDialog(HWND owner, const VstFileSelect& request);

/// Finds the dialogs that appear over a window after its construction. Windows hands out no handle for a message box
/// or a common dialog, yet one must be taken down when the editor closes under it.
class DialogWatch
{
public:
    explicit DialogWatch(HWND watchedOwner);

    /// Cancels each of them.
    void dismiss() const;

private:
    std::vector<HWND> listDialogs() const;

    HWND owner;
    std::vector<HWND> earlier;
};

} // namespace gui
