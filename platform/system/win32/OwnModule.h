#pragma once

#include <windows.h>

namespace sys {

/// The handle of the DLL or program that this code is linked into.
HMODULE ownModule();

/// Keeps that DLL in memory for the rest of the host's life, whatever the host asks.
void pinOwnModule();

} // namespace sys
