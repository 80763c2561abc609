#pragma once

#include "platform/gui/views/Menu.h"
#include "platform/gui/win32/Gdi.h"

#include <optional>

namespace gui {

/// A Windows pop-up menu in the colours of a scheme. Its owner window passes on the requests to measure and draw.
class PopupMenu
{
public:
    PopupMenu(const Menu& menu, const COptionMenuScheme& colours);

    /// Waits for the user's choice. `where` is in the owner's coordinates.
    std::optional<MenuPath> run(HWND owner, CPoint where) const;

    void measure(MEASUREITEMSTRUCT& request) const;
    void draw(const DRAWITEMSTRUCT& request) const;

private:
    struct Item
    {
        std::string text;
        bool checked;
        bool enabled;
        bool isSeparator;
        MenuPath path;
    };

    static void destroyMenu(HMENU menu) { DestroyMenu(menu); }
    using MenuHandle = UniqueHandle<HMENU, destroyMenu>;

    MenuHandle build(const Menu& menu, const MenuPath& path);

    COptionMenuScheme scheme;
    GdiObject<HBRUSH> backgroundBrush;
    std::vector<Item> items; ///< An item's command is its index plus one, for 0 means that nothing was chosen.
    MenuHandle handle;
};

} // namespace gui
