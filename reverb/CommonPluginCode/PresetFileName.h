#pragma once

#include <string_view>

namespace reverb {

constexpr std::string_view kPresetExtension = ".qpr";

/// The name of the preset in a file: the path without its folders and its extension.
constexpr std::string_view presetNameOf(std::string_view path)
{
    const std::string_view stem = path.substr(0, path.find(kPresetExtension));
    return stem.substr(stem.find_last_of("\\/:") + 1);
}

} // namespace reverb
