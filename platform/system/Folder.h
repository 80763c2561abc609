#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Folders, by the 8-bit names that the C runtime's file functions take. Nothing here changes the current directory.
namespace sys {

struct FolderEntry
{
    std::string name;
    bool isFolder = false;
};

/// Tells that two paths lead to the same folder, as they may through a link.
struct FolderIdentity
{
    std::uint64_t volume = 0;
    std::uint64_t file = 0;

    friend bool operator==(const FolderIdentity&, const FolderIdentity&) = default;
};

/// What a folder holds, in the file system's order and without "." and "..". Nothing when it cannot be entered.
std::optional<std::vector<FolderEntry>> listFolder(const std::string& path);

/// Whether there is a file or a folder of that name.
bool exists(const std::string& path);

/// Nothing when the file system does not say.
std::optional<FolderIdentity> identifyFolder(const std::string& path);

std::string currentFolder();

/// Where programs are installed; nothing when the system does not say.
std::optional<std::string> programFilesFolder();

/// The path with the system's own separator in place of each "/".
std::string withSystemSeparators(std::string path);

/// The path of an entry of a folder.
std::string joinPath(std::string folder, std::string_view name);

} // namespace sys
