#include "platform/system/Folder.h"

#include <sys/stat.h>

#include <filesystem>

namespace sys {

std::optional<std::vector<FolderEntry>> listFolder(const std::string& path)
{
    std::error_code error;
    const std::filesystem::directory_iterator listing(path, error);
    if (error)
        return std::nullopt;
    std::vector<FolderEntry> entries;
    for (const auto& entry : listing)
        entries.push_back({entry.path().filename(), entry.is_directory(error)});
    return entries;
}

bool exists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(path, error);
}

std::optional<FolderIdentity> identifyFolder(const std::string& path)
{
    struct stat status = {};
    if (stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return FolderIdentity{status.st_dev, status.st_ino};
}

std::string currentFolder()
{
    std::error_code error;
    return std::filesystem::current_path(error);
}

std::optional<std::string> programFilesFolder()
{
    return std::nullopt;
}

std::string withSystemSeparators(std::string path)
{
    return path;
}

std::string joinPath(std::string folder, std::string_view name)
{
    return std::filesystem::path(std::move(folder)) / name;
}

} // namespace sys
