#include "reverb/editor/presets/MenuButton.h"

#include "platform/gui/views/CFrame.h"
#include "reverb/editor/controls/MenuColours.h"

#include <utility>

namespace reverb {

namespace {

constexpr std::chrono::milliseconds kHoldTime{400};

/// The title and the separator above the first preset.
constexpr int kHeadingEntries = 2;

gui::Menu buildPresetMenu(const CPresetFolder& folder, gui::Menu menu = {})
{
    for (const CPresetFolder::Entry& entry : folder.entries)
        menu.push_back({.text = entry.name, .submenu = buildPresetMenu(entry.subfolder)});
    return menu;
}

} // namespace

gui::MouseResult CMenuButton::mouse(const gui::MouseEvent& event)
{
    if (event.left)
        popupMenu(event.where);
    return gui::MouseResult::Done;
}

void CMenuButton::popupMenu(gui::CPoint where)
{
    const gui::Menu menu = fillMenu();
    if (menu.empty())
        return;
    setPressed(true);
    auto entry = getFrame()->popUpMenu(menu, kMenuColours, getRectInFrame().topLeft() + where);
    setPressed(false);
    if (entry)
        choose(std::move(*entry));
}

void CMenuButton::choose(gui::MenuPath entry)
{
    chosen = std::move(entry);
    notifyListener();
}

CPresetSelector::CPresetSelector(const gui::CRect& size, gui::CControlListener* controlListener, int controlTag,
                                 gui::SharedBitmap filmStrip, const PresetLibrary& presets)
    : CMenuButton(size, controlListener, controlTag, std::move(filmStrip), "Load"), library(presets)
{}

gui::Menu CPresetSelector::fillMenu() const
{
    if (library.isEmpty())
        return {};
    return buildPresetMenu(library.getTree(), {{.text = "Select a preset.."}, gui::MenuEntry::separator()});
}

const PresetFile* CPresetSelector::getChosenFile() const
{
    gui::MenuPath position = getChosen();
    position.front() -= kHeadingEntries;
    return library.findAt(position);
}

CSaveMenuButton::CSaveMenuButton(const gui::CRect& size, gui::CControlListener* controlListener, int controlTag,
                                 gui::SharedBitmap filmStrip)
    : CMenuButton(size, controlListener, controlTag, std::move(filmStrip), "Save")
{}

gui::Menu CSaveMenuButton::fillMenu() const
{
    return {{"Cancel"}, {"Overwrite current preset now!"}, {"Overwrite current preset..."}, {"Save as new preset..."}};
}

CCompareMenuButton::CCompareMenuButton(const gui::CRect& size, gui::CControlListener* controlListener, int controlTag,
                                       gui::SharedBitmap filmStrip)
    : CMenuButton(size, controlListener, controlTag, std::move(filmStrip), "A/B")
{}

gui::Menu CCompareMenuButton::fillMenu() const
{
    return {{"Swap A/B"}, {"Copy to Other"}, {"Cancel"}};
}

gui::MouseResult CCompareMenuButton::mouse(const gui::MouseEvent& event)
{
    if (!event.left)
        return gui::MouseResult::Done;
    setPressed(true);
    pressedAt = event.where;
    return gui::MouseResult::Track;
}

void CCompareMenuButton::mouseHeld(std::chrono::milliseconds duration)
{
    if (pressedAt && duration >= kHoldTime) {
        const gui::CPoint where = *pressedAt;
        pressedAt.reset();
        popupMenu(where);
    }
}

void CCompareMenuButton::mouseReleased(gui::DragEnd how)
{
    setPressed(false);
    if (std::exchange(pressedAt, std::nullopt) && how == gui::DragEnd::Released)
        choose({static_cast<int>(Choice::Swap)});
}

} // namespace reverb
