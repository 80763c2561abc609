#include "platform/gui/views/CFileSelector.h"

#include "platform/gui/win32/Dialogs.h"
#include "platform/gui/win32/FrameWindow.h"

namespace gui {

CFileSelector::CFileSelector(CFrame& parentFrame) : frame(parentFrame) {}

std::optional<std::string> CFileSelector::run(const VstFileSelect& request)
{
    const auto show = request.command == VstFileSelect::Command::Folder ? showFolderDialog : showFileDialog;
    std::optional<std::string> path;
    const bool chosen = frame.window.runDialog([&](HWND top) {
        path = show(top, request);
        return path.has_value();
    });
    return chosen ? path : std::nullopt;
}

} // namespace gui
