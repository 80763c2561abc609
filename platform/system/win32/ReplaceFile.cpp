#include "platform/system/ReplaceFile.h"

#include <windows.h>

#include <array>

namespace sys {
namespace {

HANDLE openForWriting(const char* path)
{
    return CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool isWritableOrAbsent(const std::string& path)
{
    const HANDLE file = openForWriting(path.c_str());
    return file == INVALID_HANDLE_VALUE ? GetLastError() == ERROR_FILE_NOT_FOUND : CloseHandle(file) != 0;
}

bool writeToDisk(const char* path, std::span<const std::byte> content)
{
    const HANDLE file = openForWriting(path);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool complete = WriteFile(file, content.data(), content.size(), &written, nullptr) &&
                          written == content.size() && FlushFileBuffers(file);
    return CloseHandle(file) && complete;
}

} // namespace

ReplaceResult replaceFile(const std::string& path, std::span<const std::byte> content)
{
    const std::string folder = path.substr(0, path.find_last_of("\\/:") + 1) + ".";
    std::array<char, MAX_PATH> draft{};
    if (!isWritableOrAbsent(path) || GetTempFileNameA(folder.c_str(), "new", 0, draft.data()) == 0)
        return ReplaceResult::CannotOpen;

    if (writeToDisk(draft.data(), content) &&
        MoveFileExA(draft.data(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return ReplaceResult::Done;
    DeleteFileA(draft.data());
    return ReplaceResult::CannotWrite;
}

} // namespace sys
