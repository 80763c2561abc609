#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace support {

/// A new, empty folder that goes again with this object.
class TemporaryFolder
{
public:
    TemporaryFolder()
    {
        auto number = std::chrono::system_clock::now().time_since_epoch().count();
        do
            root = std::filesystem::temp_directory_path() / ("tessel-" + std::to_string(number++));
        while (!std::filesystem::create_directory(root));
    }

    ~TemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::string path() const { return root.string(); }

    /// The full path, with the system's separators, for one relative to the folder.
    std::string operator/(const std::string& relative) const { return (root / relative).make_preferred().string(); }

    /// Writes a file, and makes the folders above it.
    void write(const std::string& relative, std::string_view content = {}) const
    {
        std::filesystem::create_directories((root / relative).parent_path());
        std::ofstream(root / relative, std::ios::binary) << content;
    }

private:
    std::filesystem::path root;
};

} // namespace support
