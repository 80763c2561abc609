#pragma once

#include "drive/host/HardwareList.h"

namespace drive {

/// Adds to `devices` every optical drive on the adapters of the ASPI layer, but for the excluded adapters.
void ScanAdapters(THardwareList& devices);

} // namespace drive
