#include "reverb/editor/logic/Settings.h"

#include "platform/system/Folder.h"

namespace reverb {
namespace {

constexpr const char* kOverMode = "OverMode";
constexpr const char* kNoLatencyMode = "No Latency Mode";
constexpr const char* kShowPresetsPath = "Show Presets Path";
constexpr const char* kPresetPath = "PresetPath";
constexpr const char* kBackwardCompatibilityMode = "Backward Compatibility Mode";
constexpr const char* kFillEqBands = "Fill EQ Bands";
constexpr const char* kUseDragHandles = "Use Drag Handles";
constexpr const char* kAutoScale = "Auto Scale";
constexpr const char* kGraphScale = "Graph Scale";

constexpr std::size_t kLongestPath = 259;

/// Reads into a number or a flag.
template <class Target>
void readDword(const sys::RegistryKey& key, const char* name, Target& target)
{
    if (const auto value = key.readAs<std::uint32_t>(name))
        target = static_cast<Target>(*value);
}

void writeDword(sys::RegistryKey& key, const char* name, int value)
{
    key.write(name, static_cast<std::uint32_t>(value));
}

void writeBool(sys::RegistryKey& key, const char* name, bool flag)
{
    writeDword(key, name, flag ? 1 : 0);
}

} // namespace

std::string defaultPresetsFolder(const std::string& editorName)
{
    return sys::programFilesFolder().value_or(R"(c:\Program Files)") + R"(\Quillon\Valmere Plugins\Presets\Native\)" +
           editorName;
}

CRegistrySettings::CRegistrySettings(const std::string& subkey) : keyPath(R"(SOFTWARE\Corvane Plugins\)" + subkey) {}

void CRegistrySettings::loadSettings(EditorSettings& settings)
{
    const auto key = sys::RegistryKey::open(sys::RegistryRoot::CurrentUser, keyPath);
    if (!key)
        return;
    readDword(*key, kOverMode, settings.overMode);
    readDword(*key, kNoLatencyMode, settings.noLatencyMode);
    readDword(*key, kShowPresetsPath, settings.showPresetsPath);
    readDword(*key, kBackwardCompatibilityMode, settings.backwardCompatibilityMode);
    if (const auto path = key->readAs<std::string>(kPresetPath); path && path->size() <= kLongestPath)
        settings.presetPath = *path;
    loadExtra(*key);
}

void CRegistrySettings::saveSettings(const EditorSettings& settings) const
{
    auto key = sys::RegistryKey::create(sys::RegistryRoot::CurrentUser, keyPath);
    if (!key)
        return;
    writeDword(*key, kOverMode, settings.overMode);
    writeBool(*key, kNoLatencyMode, settings.noLatencyMode);
    writeBool(*key, kShowPresetsPath, settings.showPresetsPath);
    key->write(kPresetPath, settings.presetPath);
    writeBool(*key, kBackwardCompatibilityMode, settings.backwardCompatibilityMode);
    saveExtra(*key);
}

CReverbSettings::CReverbSettings() : CRegistrySettings("Reverb (Native)") {}

void CReverbSettings::loadExtra(const sys::RegistryKey& key)
{
    readDword(key, kFillEqBands, fillEqBands);
    readDword(key, kUseDragHandles, useDragHandles);
    readDword(key, kAutoScale, autoScale);
    readDword(key, kGraphScale, graphScale);
}

void CReverbSettings::saveExtra(sys::RegistryKey& key) const
{
    writeBool(key, kFillEqBands, fillEqBands);
    writeBool(key, kUseDragHandles, useDragHandles);
    writeBool(key, kAutoScale, autoScale);
    writeDword(key, kGraphScale, graphScale);
}

} // namespace reverb
