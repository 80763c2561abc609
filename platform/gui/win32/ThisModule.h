#pragma once

#include <windows.h>

namespace gui {

/// The DLL that this copy of the kit is linked into.
HMODULE thisModule();

/// Keeps the DLL in memory for the rest of the host's life, whatever the host asks.
void pinThisModule();

} // namespace gui
