#include "platform/system/ReplaceFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace sys {
namespace {

bool isWritableOrAbsent(const std::string& path)
{
    const int file = open(path.c_str(), O_WRONLY);
    return file < 0 ? errno == ENOENT : close(file) == 0;
}

} // namespace

ReplaceResult replaceFile(const std::string& path, std::span<const std::byte> content)
{
    std::string draft = path.substr(0, path.find_last_of('/') + 1) + "newXXXXXX";
    const int file = isWritableOrAbsent(path) ? mkstemp(draft.data()) : -1;
    if (file < 0)
        return ReplaceResult::CannotOpen;

    const bool complete = write(file, content.data(), content.size()) == std::ssize(content) && fsync(file) == 0;
    if (close(file) == 0 && complete && std::rename(draft.c_str(), path.c_str()) == 0)
        return ReplaceResult::Done;
    std::remove(draft.c_str());
    return ReplaceResult::CannotWrite;
}

} // namespace sys
