#include "platform/system/Folder.h"

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <array>
#include <memory>

namespace sys {

std::optional<std::vector<FolderEntry>> listFolder(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return std::nullopt;

    std::vector<FolderEntry> entries;
    WIN32_FIND_DATAA found{};
    const HANDLE search = FindFirstFileA(joinPath(path, "*.*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        // The root of an empty drive does not even hold ".".
        return GetLastError() == ERROR_FILE_NOT_FOUND ? std::optional(entries) : std::nullopt;
    }
    const std::unique_ptr<void, decltype(&FindClose)> closer(search, &FindClose);
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..")
            entries.push_back({name, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
    } while (FindNextFileA(search, &found));
    return entries;
}

bool exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::optional<FolderIdentity> identifyFolder(const std::string& path)
{
    const HANDLE folder = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE)
        return std::nullopt;
    const std::unique_ptr<void, decltype(&CloseHandle)> closer(folder, &CloseHandle);

    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(folder, &information))
        return std::nullopt;
    const std::uint64_t file = std::uint64_t{information.nFileIndexHigh} << 32U | information.nFileIndexLow;
    // Some network file systems give every file the number 0.
    if (file == 0)
        return std::nullopt;
    return FolderIdentity{information.dwVolumeSerialNumber, file};
}

std::string currentFolder()
{
    std::array<char, MAX_PATH> path{};
    return GetCurrentDirectoryA(path.size(), path.data()) < path.size() ? path.data() : "";
}

std::optional<std::string> programFilesFolder()
{
    std::array<char, MAX_PATH> path{};
    if (SHGetFolderPathA(nullptr, CSIDL_PROGRAM_FILES, nullptr, SHGFP_TYPE_CURRENT, path.data()) != S_OK)
        return std::nullopt;
    return path.data();
}

std::string withSystemSeparators(std::string path)
{
    std::ranges::replace(path, '/', '\\');
    return path;
}

std::string joinPath(std::string folder, std::string_view name)
{
    if (!folder.ends_with('\\'))
        folder += '\\';
    return folder.append(name);
}

} // namespace sys
