#pragma once

#include "drive/api/Devices.h"
#include "drive/device/CDRDevice.h"

#include <memory>

namespace drive {

/// The object that a host holds for a recorder.
Ref<IBlockDevice> ExposeRecorder(std::unique_ptr<TCDRDevice> recorder);

} // namespace drive
