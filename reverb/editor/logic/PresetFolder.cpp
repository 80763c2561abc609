#include "reverb/editor/logic/PresetFolder.h"

#include "platform/system/Folder.h"
#include "reverb/CommonPluginCode/PresetFileName.h"

#include <algorithm>

namespace reverb {

namespace {

constexpr std::size_t kMaxNameLength = 127;

// The scan holds up the host's window, and may be let loose on a whole drive.
constexpr int kMaxFoldersVisited = 2048;

class Scan
{
public:
    std::optional<CPresetFolder> read(const std::string& path)
    {
        if (ancestors.size() == CPresetFolder::kMaxLevels || foldersVisited == kMaxFoldersVisited)
            return std::nullopt;
        ++foldersVisited;

        const auto identity = sys::identifyFolder(path);
        if (identity && std::ranges::find(ancestors, identity) != ancestors.end())
            return std::nullopt;
        const auto listing = sys::listFolder(path);
        if (!listing)
            return std::nullopt;

        CPresetFolder folder;
        ancestors.push_back(identity);
        for (const sys::FolderEntry& entry : *listing) {
            if (folder.entries.size() == CPresetFolder::kMaxEntries)
                break;
            add(folder, path, entry);
        }
        ancestors.pop_back();
        return folder;
    }

private:
    void add(CPresetFolder& folder, const std::string& path, const sys::FolderEntry& entry)
    {
        if (const std::size_t length = entry.name.find(kPresetExtension); length != std::string::npos) {
            folder.entries.push_back({entry.name.substr(0, std::min(length, kMaxNameLength))});
        } else if (entry.isFolder) {
            auto subfolder = read(sys::joinPath(path, entry.name));
            if (subfolder && !subfolder->entries.empty())
                folder.entries.push_back({entry.name, std::move(*subfolder)});
        }
    }

    std::vector<std::optional<sys::FolderIdentity>> ancestors;
    int foldersVisited = 0;
};

} // namespace

std::optional<CPresetFolder> scanPresetFolder(const std::string& path)
{
    return Scan().read(path);
}

} // namespace reverb
