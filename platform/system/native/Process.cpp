#include "platform/system/Process.h"

#include <filesystem>

namespace sys {

std::string programPath()
{
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error);
}

std::optional<std::string> temporaryFolder()
{
    std::error_code error;
    const auto folder = std::filesystem::temp_directory_path(error);
    return error ? std::nullopt : std::optional(folder.string());
}

// The only machine-wide settings here are those of the registry in memory, which are the process's own.
bool mayAdministerMachine()
{
    return true;
}

} // namespace sys
