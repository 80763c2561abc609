#include "platform/system/Dialog.h"

#include <windows.h>

namespace sys {
namespace {

// Owned by the active window, so that the box stays in front of it and the user cannot close it underneath.
int runMessageBox(const std::string& caption, const std::string& text, UINT buttons)
{
    return MessageBoxA(GetActiveWindow(), text.c_str(), caption.c_str(), buttons | MB_TASKMODAL);
}

} // namespace

void showMessage(const std::string& caption, const std::string& text)
{
    runMessageBox(caption, text, MB_OK);
}

bool confirm(const std::string& caption, const std::string& text)
{
    return runMessageBox(caption, text, MB_OKCANCEL) == IDOK;
}

} // namespace sys
