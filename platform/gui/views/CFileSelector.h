#pragma once

#include <optional>
#include <string>

namespace gui {

class CFrame;

/// A kind of file that a dialog offers.
struct VstFileType
{
    std::string name;
    std::string extension; ///< Without the dot.
};

/// What a file or folder dialog is to ask for.
struct VstFileSelect
{
    enum class Command
    {
        Open,
        Save,
        Folder
    };

    Command command = Command::Open;
    std::string title{};
    std::string initialFolder{};
    VstFileType fileType{}; ///< Not used for a folder.
};

/// Runs the Windows dialogs over a frame. None of them leaves the host's current directory changed.
class CFileSelector
{
public:
    explicit CFileSelector(CFrame& parentFrame);

    /// The full path chosen; nothing when the user cancels or the editor is closed meanwhile. The save dialog adds
    /// the type's extension to a name that has none, and asks before it names a file that exists.
    std::optional<std::string> run(const VstFileSelect& request);

private:
    CFrame& frame;
};

} // namespace gui
