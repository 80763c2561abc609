#pragma once

#include "drive/device/CDRomDevice.h"

namespace drive {

/// Finds out, on a track of the medium, which command reads sectors of the class of `mode`, whether the pause before
/// the first track can be read, and how the sub-channels line up. What it finds goes into the device's settings and
/// its database entry; what the entry already holds is not probed again. Yields DeviceError when no command works.
Result ProbeReadCapabilities(TCDRomDevice& device, const TTrackEntry& track, TSectorMode mode);

} // namespace drive
