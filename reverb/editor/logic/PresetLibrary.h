#pragma once

#include "reverb/editor/logic/PresetFolder.h"

#include <string_view>

namespace reverb {

/// A preset in the folder tree.
struct PresetFile
{
    std::vector<int> position; ///< Its entry's index at each level, from the top down.
    std::string name;
    std::string nameWithFolders; ///< As in "Halls » Large".
    std::string path;
};

/// The name in a text of the preset bar: without the folders before it and the "*" after it.
std::string barePresetName(std::string_view text);

/// The presets under one folder, as they were when it was last read, and the one that is selected.
class PresetLibrary
{
public:
    /// Reads a folder, or the current directory when it cannot be entered. Nothing is selected afterwards.
    void read(const std::string& path);

    const std::string& getFolder() const { return folder; }
    const CPresetFolder& getTree() const { return tree; }
    bool isEmpty() const { return files.empty(); }

    // A file found here, or null, stays valid until the next `read`.
    const PresetFile* getSelected() const { return selected; }
    const PresetFile* findAt(const std::vector<int>& position) const;

    /// Ignores case, as Windows does: a dialog need not spell a folder the way the settings do.
    const PresetFile* findByPath(const std::string& path) const;

    /// The file that a program of this name came from. Names are alike when their first 23 characters are, which is
    /// all that a program keeps. Of several, the selected one wins, then the first.
    const PresetFile* findPreset(std::string_view name) const;

    /// The neighbours of the selected file, depth first and wrapping round; without one, the first and the last file.
    const PresetFile* nextPreset() const;
    const PresetFile* previousPreset() const;

    /// Null selects nothing.
    void select(const PresetFile* file) { selected = file; }

private:
    void collect(const CPresetFolder& node, const PresetFile& parent);

    std::string folder;
    CPresetFolder tree;
    std::vector<PresetFile> files; ///< Depth first.
    const PresetFile* selected = nullptr;
};

} // namespace reverb
