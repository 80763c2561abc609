#include "tests/reverb/CommonPluginCode/ObstructSaving.h"

#include <windows.h>

namespace reverb {

// Another program has the file open, and lets others write to it but not replace it.
std::shared_ptr<void> obstructSaving(const std::string& path)
{
    return {
        CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr),
        CloseHandle};
}

} // namespace reverb
