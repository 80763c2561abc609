#include "tests/support/editor/Desktop.h"

#include <algorithm>
#include <array>

namespace support {
namespace {

using TextBuffer = std::array<char, 1024>;

BOOL CALLBACK collect(HWND window, LPARAM list)
{
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

std::string classOf(HWND window)
{
    TextBuffer name{};
    GetClassNameA(window, name.data(), name.size());
    return name.data();
}

HWND findShowing(const std::string& className)
{
    const auto windows = topWindows();
    const auto found = std::ranges::find_if(
        windows, [&](HWND window) { return IsWindowVisible(window) && classOf(window) == className; });
    return found == windows.end() ? nullptr : *found;
}

} // namespace

std::vector<HWND> topWindows()
{
    std::vector<HWND> windows;
    EnumThreadWindows(GetCurrentThreadId(), collect, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::vector<HWND> windowsInside(HWND parent)
{
    std::vector<HWND> windows;
    EnumChildWindows(parent, collect, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

HWND findMenuWindow()
{
    return findShowing("#32768");
}

HWND findDialog()
{
    return findShowing("#32770");
}

std::string textOf(HWND window)
{
    TextBuffer text{};
    GetWindowTextA(window, text.data(), text.size());
    return text.data();
}

std::string messageOf(HWND dialog)
{
    std::string message;
    for (const HWND child : windowsInside(dialog)) {
        if (classOf(child) == "Static" && (GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON)
            message += textOf(child);
    }
    return message;
}

std::vector<std::string> entriesOf(HMENU menu)
{
    std::vector<std::string> entries;
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        TextBuffer text{};
        MENUITEMINFOA item{.cbSize = sizeof item,
                           .fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING,
                           .dwTypeData = text.data(),
                           .cch = text.size()};
        GetMenuItemInfoA(menu, position, TRUE, &item);
        const std::string mark = (item.fState & MFS_CHECKED) != 0 ? "[x] " : "";
        entries.push_back((item.fType & MFT_SEPARATOR) != 0 ? "-" : mark + text.data());
    }
    return entries;
}

} // namespace support
