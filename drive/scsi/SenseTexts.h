#pragma once

#include "drive/api/Requests.h"

namespace drive {

/// Reads the messages for the additional sense codes from the library's three text resources. Throws when one is
/// missing.
void LoadErrorCodes();

void FreeErrorCodes();

/// Puts sense data into words. While the messages are not loaded, only the key text is given.
void DecodeSense(TSenseText& request);

} // namespace drive
