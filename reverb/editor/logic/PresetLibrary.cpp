#include "reverb/editor/logic/PresetLibrary.h"

#include "platform/system/CodePage.h"
#include "platform/system/Folder.h"
#include "reverb/CommonPluginCode/PresetFileName.h"

#include <algorithm>

namespace reverb {

namespace {

constexpr std::string_view kLevelSeparator = " \xBB "; // A right guillemet in code page 1252.
constexpr std::size_t kSignificantCharacters = 23;

template <typename Predicate>
const PresetFile* findFirst(const std::vector<PresetFile>& files, Predicate matches)
{
    const auto found = std::ranges::find_if(files, matches);
    return found == files.end() ? nullptr : &*found;
}

} // namespace

std::string barePresetName(std::string_view text)
{
    if (const std::size_t last = text.rfind(kLevelSeparator); last != std::string_view::npos)
        text.remove_prefix(last + kLevelSeparator.size());
    if (text.ends_with('*'))
        text.remove_suffix(1);
    return std::string(text);
}

void PresetLibrary::read(const std::string& path)
{
    folder = sys::withSystemSeparators(path);
    auto scanned = scanPresetFolder(folder);
    if (!scanned) {
        folder = sys::currentFolder();
        scanned = scanPresetFolder(folder);
    }
    tree = std::move(scanned).value_or(CPresetFolder{});
    selected = nullptr;
    files.clear();
    collect(tree, {.path = folder});
}

void PresetLibrary::collect(const CPresetFolder& node, const PresetFile& parent)
{
    int index = 0;
    for (const CPresetFolder::Entry& entry : node.entries) {
        PresetFile file{parent.position, entry.name, parent.nameWithFolders + entry.name,
                        sys::joinPath(parent.path, entry.name)};
        file.position.push_back(index++);
        if (entry.isPreset()) {
            file.path += kPresetExtension;
            files.push_back(std::move(file));
        } else {
            file.nameWithFolders += kLevelSeparator;
            collect(entry.subfolder, file);
        }
    }
}

const PresetFile* PresetLibrary::findAt(const std::vector<int>& position) const
{
    return findFirst(files, [&](const PresetFile& file) { return file.position == position; });
}

const PresetFile* PresetLibrary::findByPath(const std::string& path) const
{
    const std::string wanted = sys::toLowerCase(path);
    return findFirst(files, [&](const PresetFile& file) { return sys::toLowerCase(file.path) == wanted; });
}

const PresetFile* PresetLibrary::findPreset(std::string_view name) const
{
    const auto matches = [wanted = name.substr(0, kSignificantCharacters)](const PresetFile& file) {
        return std::string_view(file.name).substr(0, kSignificantCharacters) == wanted;
    };
    return selected && matches(*selected) ? selected : findFirst(files, matches);
}

const PresetFile* PresetLibrary::nextPreset() const
{
    if (files.empty())
        return nullptr;
    return !selected || selected == &files.back() ? &files.front() : std::next(selected);
}

const PresetFile* PresetLibrary::previousPreset() const
{
    if (files.empty())
        return nullptr;
    return !selected || selected == &files.front() ? &files.back() : std::prev(selected);
}

} // namespace reverb
