#pragma once

#include "platform/gui/views/Menu.h"
#include "reverb/editor/controls/AnimatedControl.h"
#include "reverb/editor/logic/PresetLibrary.h"

#include <optional>

namespace reverb {

/// A push button that opens a menu and tells its listener when an entry has been chosen.
class CMenuButton : public CPushButton
{
public:
    using CPushButton::CPushButton;

    gui::MouseResult mouse(const gui::MouseEvent& event) override;

protected:
    /// An empty menu is not shown.
    virtual gui::Menu fillMenu() const = 0;

    /// Shows the menu at a point of the button and waits for the choice.
    void popupMenu(gui::CPoint where);

    void choose(gui::MenuPath entry);
    const gui::MenuPath& getChosen() const { return chosen; }

private:
    gui::MenuPath chosen;
};

/// "Load": the tree of preset files.
class CPresetSelector final : public CMenuButton
{
public:
    CPresetSelector(const gui::CRect& size, gui::CControlListener* controlListener, int controlTag,
                    gui::SharedBitmap filmStrip, const PresetLibrary& presets);

    /// Null when the menu's title was chosen.
    const PresetFile* getChosenFile() const;

private:
    gui::Menu fillMenu() const override;

    const PresetLibrary& library;
};

/// "Save": the ways to store the current program.
class CSaveMenuButton final : public CMenuButton
{
public:
    /// In the order of the menu.
    enum class Choice
    {
        Cancel,
        OverwriteNow,
        OverwriteAfterAsking,
        SaveAsNew
    };

    CSaveMenuButton(const gui::CRect& size, gui::CControlListener* controlListener, int controlTag,
                    gui::SharedBitmap filmStrip);

    Choice getChoice() const { return static_cast<Choice>(getChosen().front()); }

private:
    gui::Menu fillMenu() const override;
};

/// "A/B": a short click swaps the slots, and holding the button opens the menu.
class CCompareMenuButton final : public CMenuButton
{
public:
    /// In the order of the menu.
    enum class Choice
    {
        Swap,
        CopyToOther,
        Cancel
    };

    CCompareMenuButton(const gui::CRect& size, gui::CControlListener* controlListener, int controlTag,
                       gui::SharedBitmap filmStrip);

    Choice getChoice() const { return static_cast<Choice>(getChosen().front()); }

    gui::MouseResult mouse(const gui::MouseEvent& event) override;
    void mouseHeld(std::chrono::milliseconds duration) override;
    void mouseReleased(gui::DragEnd how) override;

private:
    gui::Menu fillMenu() const override;

    std::optional<gui::CPoint> pressedAt; ///< While the press may still turn out short or long.
};

} // namespace reverb
