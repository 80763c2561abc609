#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace sys {

enum class ReplaceResult
{
    Done,
    CannotOpen, ///< the file or its folder does not let us write
    CannotWrite,
};

/// Creates a file or replaces its content, all or nothing: the bytes go to a new file in the same folder, which takes
/// the name only once they are on the disk.
ReplaceResult replaceFile(const std::string& path, std::span<const std::byte> content);

} // namespace sys
