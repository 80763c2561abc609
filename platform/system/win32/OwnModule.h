#pragma once

#include <windows.h>

namespace sys {

/// The handle of the DLL or program that this code is linked into.
HMODULE ownModule();

} // namespace sys
