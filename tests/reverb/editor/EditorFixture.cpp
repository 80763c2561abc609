#include "tests/reverb/editor/EditorFixture.h"

#include "platform/gui/draw/CDrawContext.h"

namespace reverb {
namespace {

constexpr const char* kKeyPath = R"(SOFTWARE\Corvane Plugins\Reverb (Native))";

} // namespace

sys::RegistryKey settingsKey()
{
    return sys::RegistryKey::create(sys::RegistryRoot::CurrentUser, kKeyPath).value();
}

FreshSettings::FreshSettings()
{
    sys::RegistryKey::removeTree(sys::RegistryRoot::CurrentUser, kKeyPath);
    settingsKey().write("PresetPath", presets.path());
}

EditorFixture::EditorFixture()
{
    plugin.start();
    host.settle();
    plugin.takeEvents();
}

void EditorFixture::automate(std::initializer_list<std::pair<int, float>> settings)
{
    for (const auto& [index, setting] : settings)
        plugin.setParameter(index, setting);
    host.settle();
}

std::vector<int> EditorFixture::takeAutomated()
{
    std::vector<int> automated;
    std::vector<int> begun;
    std::vector<int> ended;
    for (const support::EditEvent& event : plugin.takeEvents()) {
        if (event.opcode == vst::HostOpcode::BeginEdit)
            begun.push_back(event.index);
        else if (event.opcode == vst::HostOpcode::EndEdit)
            ended.push_back(event.index);
        else if (std::ranges::find(automated, event.index) == automated.end())
            automated.push_back(event.index);
    }
    EXPECT_THAT(ended, testing::UnorderedElementsAreArray(begun));
    return automated;
}

bool EditorFixture::showsText(const CRect& area, std::string_view text, const gui::TextStyle& style)
{
    gui::COffscreenContext expected(area.width(), area.height());
    expected.drawString(text, CRect::at({}, area.width(), area.height()), style);
    const support::Screenshot shown = host.screenshot();
    // The last row and column may be an edge.
    for (int y = 0; y < area.height() - 1; ++y) {
        for (int x = 0; x < area.width() - 1; ++x) {
            if (shown.at(area.topLeft() + CPoint{x, y}) != expected.getPixel({x, y}))
                return false;
        }
    }
    return true;
}

void EditorFixture::choose(CPoint button, const std::vector<std::string>& path)
{
    host.chooseFromNextMenu(path);
    host.click(button);
}

std::vector<std::string> EditorFixture::entriesOfMenuAt(CPoint button)
{
    std::vector<std::string> entries;
    host.whenMenuOpens([&](HMENU menu) {
        entries = support::entriesOf(menu);
        support::queueKey(VK_ESCAPE);
    });
    host.click(button);
    return entries;
}

void EditorFixture::reopen()
{
    host.close();
    host.open();
}

} // namespace reverb
