#include "platform/gui/win32/Dialogs.h"

#include <commdlg.h>
#include <ole2.h>
#include <shlobj.h>

#include <algorithm>
#include <array>

namespace gui {
namespace {

constexpr ULONG_PTR kDialogClassAtom = 0x8002;

using PathBuffer = std::array<char, MAX_PATH>;

/// The file dialogs move the whole process into the folder shown, and their flag against that does not always work.
class CurrentDirectoryKeeper
{
public:
    CurrentDirectoryKeeper() : path(GetCurrentDirectoryW(0, nullptr), L'\0')
    {
        GetCurrentDirectoryW(path.size(), path.data());
    }
    ~CurrentDirectoryKeeper() { SetCurrentDirectoryW(path.c_str()); }
    CurrentDirectoryKeeper(const CurrentDirectoryKeeper&) = delete;
    CurrentDirectoryKeeper& operator=(const CurrentDirectoryKeeper&) = delete;

private:
    std::wstring path;
};

/// OLE for the length of a dialog. It is refused on a thread that the host has made multi-threaded.
class OleSession
{
public:
    OleSession() = default;
    ~OleSession()
    {
        if (started)
            OleUninitialize();
    }
    OleSession(const OleSession&) = delete;
    OleSession& operator=(const OleSession&) = delete;

    const bool started = SUCCEEDED(OleInitialize(nullptr));
};

/// A description and a pattern, each ended by a zero; the string's own terminator ends the list.
std::string makeFilter(const VstFileType& type)
{
    const std::string pattern = "*." + type.extension;
    return type.name + " (" + pattern + ")" + '\0' + pattern + '\0';
}

int CALLBACK onFolderDialogEvent(HWND dialog, UINT event, LPARAM /*detail*/, LPARAM data)
{
    if (event == BFFM_INITIALIZED) {
        const auto& request = *reinterpret_cast<const VstFileSelect*>(data);
        SetWindowTextA(dialog, request.title.c_str());
        SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(request.initialFolder.c_str()));
    }
    return 0;
}

BOOL CALLBACK collectWindow(HWND window, LPARAM list)
{
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

bool isOwnedBy(HWND window, HWND owner)
{
    const HWND next = GetWindow(window, GW_OWNER);
    return next && (next == owner || isOwnedBy(next, owner));
}

} // namespace

bool showMessageBox(HWND owner, const std::string& caption, const std::string& text, UINT style)
{
    return MessageBoxA(owner, text.c_str(), caption.c_str(), style) == IDOK;
}

std::optional<std::string> showFileDialog(HWND owner, const VstFileSelect& request)
{
    const bool saving = request.command == VstFileSelect::Command::Save;
    const std::string filter = makeFilter(request.fileType);
    PathBuffer path{};
    OPENFILENAMEA dialog{.lStructSize = sizeof(OPENFILENAMEA),
                         .hwndOwner = owner,
                         .lpstrFilter = filter.c_str(),
                         .lpstrFile = path.data(),
                         .nMaxFile = path.size(),
                         .lpstrInitialDir = request.initialFolder.c_str(),
                         .lpstrTitle = request.title.c_str(),
                         .Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST,
                         .lpstrDefExt = request.fileType.extension.c_str()};
    dialog.Flags |= saving ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST;

    const CurrentDirectoryKeeper keeper;
    if (!(saving ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog)))
        return std::nullopt;
    return path.data();
}

std::optional<std::string> showFolderDialog(HWND owner, const VstFileSelect& request)
{
    const OleSession ole;
    const CurrentDirectoryKeeper keeper;
    BROWSEINFOA dialog{.hwndOwner = owner,
                       .lpszTitle = request.title.c_str(),
                       .ulFlags = BIF_RETURNONLYFSDIRS | (ole.started ? BIF_NEWDIALOGSTYLE : 0U),
                       .lpfn = onFolderDialogEvent,
                       .lParam = reinterpret_cast<LPARAM>(&request)};
    const LPITEMIDLIST folder = SHBrowseForFolderA(&dialog);
    PathBuffer path{};
    const bool chosen = folder && SHGetPathFromIDListA(folder, path.data());
    CoTaskMemFree(folder);
    if (!chosen)
        return std::nullopt;
    return path.data();
}

DialogWatch::DialogWatch(HWND watchedOwner) : owner(watchedOwner), earlier(listDialogs()) {}

void DialogWatch::dismiss() const
{
    for (const HWND dialog : listDialogs()) {
        if (std::ranges::find(earlier, dialog) != earlier.end())
            continue;
        // A question such as the save dialog's about overwriting has a No button and cannot be closed.
        if (GetDlgItem(dialog, IDNO))
            PostMessageA(dialog, WM_COMMAND, IDNO, 0);
        else
            PostMessageA(dialog, WM_CLOSE, 0, 0);
    }
}

std::vector<HWND> DialogWatch::listDialogs() const
{
    std::vector<HWND> windows;
    EnumWindows(collectWindow, reinterpret_cast<LPARAM>(&windows));
    std::erase_if(windows, [this](HWND window) {
        return !isOwnedBy(window, owner) || GetClassLongPtrA(window, GCW_ATOM) != kDialogClassAtom;
    });
    return windows;
}

} // namespace gui
