#pragma once

#include "platform/gui/draw/CColor.h"

#include <string>
#include <vector>

namespace gui {

struct MenuEntry;
using Menu = std::vector<MenuEntry>;

/// A line of a pop-up menu. One with a submenu opens it and cannot be chosen itself.
struct MenuEntry
{
    std::string text{};
    bool checked = false;
    bool enabled = true;
    bool isSeparator = false;
    Menu submenu{};

    static MenuEntry separator() { return {.isSeparator = true}; }
};

/// Where a chosen entry is: its position at each level from the top menu down, separators counted.
using MenuPath = std::vector<int>;

/// The colours of a pop-up menu.
struct COptionMenuScheme
{
    CColor background;
    CColor selection;
    CColor text;
    CColor highlightedText;
    CColor disabledText;
};

} // namespace gui
