#pragma once

#include "drive/api/Devices.h"
#include "drive/device/DriveIdentity.h"

namespace drive {

/// Gives a drive the driver that the database, or a probe, finds for it. None for a device that is no optical drive.
Ref<IBlockDevice> CreateDevice(const DriveIdentity& identity);

} // namespace drive
