#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace reverb {

/// A folder that holds presets, itself or further down.
struct CPresetFolder
{
    static constexpr std::size_t kMaxEntries = 128;
    static constexpr std::size_t kMaxLevels = 32;

    struct Entry;
    std::vector<Entry> entries;
};

struct CPresetFolder::Entry
{
    std::string name;          ///< Of a preset, without its extension.
    CPresetFolder subfolder{}; ///< Empty for a preset.

    bool isPreset() const { return subfolder.entries.empty(); }
};

/// The presets under a folder, in the file system's order; nothing when the folder cannot be entered.
/// A link to a folder further up is not followed, and a huge tree is read only in part.
std::optional<CPresetFolder> scanPresetFolder(const std::string& path);

} // namespace reverb
