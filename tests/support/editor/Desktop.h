#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace support {

/// The calling thread's top-level windows, topmost first.
std::vector<HWND> topWindows();

/// Every window inside a window, at any depth.
std::vector<HWND> windowsInside(HWND parent);

/// The topmost pop-up menu or dialog that the calling thread is showing; null when there is none.
HWND findMenuWindow();
HWND findDialog();

std::string textOf(HWND window);

/// The texts of the labels in a dialog, run together: for a message box, its message.
std::string messageOf(HWND dialog);

/// The entries of a menu: "-" for a separator, and "[x] " before one that is checked.
std::vector<std::string> entriesOf(HMENU menu);

} // namespace support
