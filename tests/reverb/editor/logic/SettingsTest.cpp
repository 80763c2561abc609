#include "reverb/editor/logic/Settings.h"

#include <gtest/gtest.h>

namespace reverb {
namespace {

constexpr const char* kKeyPath = R"(SOFTWARE\Corvane Plugins\Reverb (Native))";

class Settings : public testing::Test
{
protected:
    using Values = std::vector<std::pair<std::string, sys::RegistryValue>>;

    Settings() { sys::RegistryKey::removeTree(sys::RegistryRoot::CurrentUser, kKeyPath); }

    static sys::RegistryKey key() { return sys::RegistryKey::create(sys::RegistryRoot::CurrentUser, kKeyPath).value(); }

    /// What an editor's life makes of the stored values.
    static void expectLoadAndSaveTurns(const Values& before, const Values& after)
    {
        for (const auto& [name, value] : before)
            key().write(name, value);
        CReverbSettings store;
        EditorSettings settings{.presetPath = "default"};
        store.loadSettings(settings);
        store.saveSettings(settings);
        for (const auto& [name, value] : after)
            EXPECT_EQ(key().read(name), value) << name;
    }
};

TEST_F(Settings, StartFromTheirDefaults)
{
    expectLoadAndSaveTurns({}, {{"OverMode", 0U},
                                {"No Latency Mode", 0U},
                                {"Show Presets Path", 1U},
                                {"PresetPath", "default"},
                                {"Backward Compatibility Mode", 0U},
                                {"Graph Scale", 20U}});
    EXPECT_EQ(defaultPresetsFolder("Name"), R"(c:\Program Files\Quillon\Valmere Plugins\Presets\Native\Name)");
}

TEST_F(Settings, KeepAllNineValuesWithFlagsAsZeroOrOne)
{
    const auto values = [](std::uint32_t on) {
        return Values{{"OverMode", 7U},          {"No Latency Mode", on},
                      {"Show Presets Path", 0U}, {"PresetPath", std::string(259, 'p')},
                      {"Fill EQ Bands", 0U},     {"Backward Compatibility Mode", on},
                      {"Use Drag Handles", 0U},  {"Auto Scale", on},
                      {"Graph Scale", 80U}};
    };
    expectLoadAndSaveTurns(values(256), values(1));
}

TEST_F(Settings, IgnoreValuesOfTheWrongTypeOrLength)
{
    const std::vector<std::uint8_t> bytes(4096, 2);
    const Values defaults{{"OverMode", 0U}, {"Show Presets Path", 1U}, {"PresetPath", "default"}};
    expectLoadAndSaveTurns({{"OverMode", "2"}, {"Show Presets Path", bytes}, {"PresetPath", 5U}}, defaults);
    expectLoadAndSaveTurns({{"OverMode", bytes}, {"PresetPath", std::string(260, 'p')}}, defaults);
}

} // namespace
} // namespace reverb
