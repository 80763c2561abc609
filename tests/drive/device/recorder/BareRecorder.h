#pragma once

#include "drive/device/CDRDevice.h"
#include "tests/drive/device/ReaderRig.h"

namespace support {

/// The recorder base without a driver, and with what a driver would set in its hands.
struct BareRecorder : drive::TCDRDevice
{
    using TCDRDevice::mediaType;
    using TCDRDevice::TCDRDevice;
    using TCDRDevice::writeRoutine;

    bool ShouldRetry(const drive::SRB_ExecSCSICmd&) override { return retriesLeft-- > 0; }

    int retriesLeft = 0;
};

using ScriptedRecorder = ReaderRig<ScriptedTarget, BareRecorder>;
using SimulatedRecorder = ReaderRig<SimulatedDrive, BareRecorder>;

} // namespace support
