#pragma once

#include "platform/gui/controls/CParamDisplay.h"
#include "platform/gui/views/Menu.h"

namespace gui {

/// A button with a menu of options, each with a check mark of its own. Choosing one toggles its mark and makes its
/// index the control's value before the listener is told. For other menus, see `CFrame::popUpMenu`.
class COptionMenu : public CParamDisplay
{
public:
    COptionMenu(const CRect& size, CControlListener* controlListener, int controlTag, const COptionMenuScheme& colours);

    /// Appends an entry, or a separator for "-", and returns its index.
    int addEntry(std::string entryText, bool checked = false);
    int getEntryCount() const { return static_cast<int>(entries.size()); }

    void checkEntry(int index, bool checked);
    bool isCheckEntry(int index) const;

    /// Pops the menu up under the button.
    MouseResult mouse(const MouseEvent& event) override;

private:
    Menu entries;
    COptionMenuScheme scheme;
};

} // namespace gui
