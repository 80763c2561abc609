#pragma once

#include "drive/device/CDRDevice.h"

namespace drive {

/// Fills an empty layout and track table for the DVD in the drive, whose kind the layout already names.
Result ReadDvdLayout(TCDRDevice& device, TDiscLayout& layout, TrackTable& tracks);

} // namespace drive
