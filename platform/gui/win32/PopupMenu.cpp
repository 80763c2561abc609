#include "platform/gui/win32/PopupMenu.h"

#include "platform/gui/draw/CDrawContext.h"
#include "platform/gui/draw/Lettering.h"

#include <array>
#include <tuple>

namespace gui {
namespace {

constexpr Font kMenuFont = kFont3;
constexpr int kEntryHeight = 19;
constexpr int kSeparatorHeight = 7;
constexpr int kTextIndent = 20;  // Room for the check mark.
constexpr int kRightMargin = 12; // Room for the arrow that Windows draws on a submenu.
constexpr int kSeparatorMargin = 3;
constexpr std::uint8_t kSeparatorAlpha = 80;
constexpr std::array<CPoint, 3> kCheckMark{{{6, 9}, {8, 12}, {13, 6}}};
constexpr int kCheckMarkWidth = 2;

} // namespace

PopupMenu::PopupMenu(const Menu& menu, const COptionMenuScheme& colours)
    : scheme(colours), backgroundBrush(CreateSolidBrush(toColorRef(colours.background)))
{
    handle = build(menu, {});
    const MENUINFO ground{
        .cbSize = sizeof(MENUINFO), .fMask = MIM_BACKGROUND | MIM_APPLYTOSUBMENUS, .hbrBack = backgroundBrush.get()};
    SetMenuInfo(handle.get(), &ground);
}

PopupMenu::MenuHandle PopupMenu::build(const Menu& menu, const MenuPath& path)
{
    MenuHandle built(CreatePopupMenu());
    int position = 0;
    for (const MenuEntry& entry : menu) {
        MenuPath entryPath = path;
        entryPath.push_back(position);
        MenuHandle submenu = entry.submenu.empty() ? nullptr : build(entry.submenu, entryPath);
        items.push_back({entry.text, entry.checked, entry.enabled, entry.isSeparator, std::move(entryPath)});

        // Windows is given the text and the mark as well, for screen readers.
        const MENUITEMINFOA description{.cbSize = sizeof(MENUITEMINFOA),
                                        .fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_DATA | MIIM_SUBMENU |
                                                 (entry.isSeparator ? 0U : MIIM_STRING),
                                        .fType = MFT_OWNERDRAW | (entry.isSeparator ? MFT_SEPARATOR : 0U),
                                        .fState =
                                            (entry.checked ? MFS_CHECKED : 0U) | (entry.enabled ? 0U : MFS_DISABLED),
                                        .wID = items.size(),
                                        .hSubMenu = submenu.get(),
                                        .dwItemData = items.size() - 1,
                                        .dwTypeData = items.back().text.data()};
        if (InsertMenuItemA(built.get(), position++, TRUE, &description))
            std::ignore = submenu.release(); // The menu above owns it now.
    }
    return built;
}

std::optional<MenuPath> PopupMenu::run(HWND owner, CPoint where) const
{
    POINT corner{where.x, where.y};
    ClientToScreen(owner, &corner);
    const auto command = static_cast<std::size_t>(
        TrackPopupMenu(handle.get(), TPM_RETURNCMD | TPM_NONOTIFY, corner.x, corner.y, 0, owner, nullptr));
    if (command == 0 || command > items.size())
        return std::nullopt;
    return items[command - 1].path;
}

void PopupMenu::measure(MEASUREITEMSTRUCT& request) const
{
    const Item& item = items.at(request.itemData);
    request.itemWidth = kTextIndent + getStringWidth(item.text, kMenuFont) + kRightMargin;
    request.itemHeight = item.isSeparator ? kSeparatorHeight : kEntryHeight;
}

void PopupMenu::draw(const DRAWITEMSTRUCT& request) const
{
    const Item& item = items.at(request.itemData);
    const bool selected = (request.itemState & ODS_SELECTED) != 0 && item.enabled && !item.isSeparator;
    const CColor enabledInk = selected ? scheme.highlightedText : scheme.text;
    const CColor ink = item.enabled ? enabledInk : scheme.disabledText;
    const RECT& place = request.rcItem;
    const int width = place.right - place.left;
    const int height = place.bottom - place.top;

    COffscreenContext picture(width, height, selected ? scheme.selection : scheme.background);
    if (item.isSeparator) {
        picture.drawLine({kSeparatorMargin, height / 2}, {width - 1 - kSeparatorMargin, height / 2},
                         {ink.red, ink.green, ink.blue, kSeparatorAlpha});
    }
    if (item.checked)
        picture.drawPolyline(kCheckMark, ink, kCheckMarkWidth);
    picture.drawString(item.text, {kTextIndent, 0, width, height}, {kMenuFont, ink, Alignment::Left});
    picture.getSurface().show(request.hDC, {place.left, place.top});
}

} // namespace gui
