#pragma once

#include "platform/system/Registry.h"

#include <string>

namespace reverb {

/// The user's settings that every editor of the family has.
struct EditorSettings
{
    int overMode = 0; ///< How long a clip light holds: see `ClipHold`.
    bool noLatencyMode = false;
    std::string presetPath;
    bool showPresetsPath = true;
    bool backwardCompatibilityMode = false;
};

/// Where an editor's presets are until the user chooses another folder.
std::string defaultPresetsFolder(const std::string& editorName);

/// Keeps an editor's settings in the user's part of the registry. Failures are silent: a value that is missing, of the
/// wrong type or too long stays as it was.
class CRegistrySettings
{
public:
    explicit CRegistrySettings(const std::string& subkey);
    virtual ~CRegistrySettings() = default;

    void loadSettings(EditorSettings& settings);
    void saveSettings(const EditorSettings& settings) const;

protected:
    /// For the values that one product adds.
    virtual void loadExtra(const sys::RegistryKey& key) = 0;
    virtual void saveExtra(sys::RegistryKey& key) const = 0;

private:
    std::string keyPath;
};

/// The reverb's store, which adds four settings of its graph.
class CReverbSettings final : public CRegistrySettings
{
public:
    CReverbSettings();

    void setGraphScale(int decibels) { graphScale = decibels; }

private:
    void loadExtra(const sys::RegistryKey& key) override;
    void saveExtra(sys::RegistryKey& key) const override;

    // These are only carried from load to save.
    bool fillEqBands = true;
    bool useDragHandles = true;
    bool autoScale = false;
    int graphScale = 20;
};

} // namespace reverb
