#pragma once

#include "drive/device/Boundary.h"
#include "drive/device/recorder/SectorBatch.h"

// The code behind the three routine references that a host calls. Each turns the host's arguments into a call of one
// method of a driver, and answers NotPossible when that throws: for a missing buffer, request block or track. A routine
// answers NotPossible as well, and calls nothing, while its recorder holds the write, however long ago the host fetched
// it: after a refused `SetWriteMode` every routine does, and after a failed first step all but the first step, `Flush`
// and `Cancel` do (`TCDRDevice::HostStep`).

namespace drive {

class TCDRDevice;

template <class Driver>
Driver& DriverOf(void* object)
{
    return *static_cast<Driver*>(static_cast<TCDRDevice*>(object));
}

/// Calls `method` for the recorder that a sector builder or writer names.
template <class Driver, class... Parameters, class... Arguments>
Result CallDriver(void* object, Result (Driver::*method)(Parameters...), Arguments&&... arguments)
{
    Driver& driver = DriverOf<Driver>(object);
    if (driver.IsWriteHeld())
        return Result::NotPossible;
    return (driver.*method)(arguments...);
}

/// Calls the procedure `method` for the recorder that a mode procedure names, at a step that the write lets through.
template <class Driver>
Result CallStep(void* object, Result (Driver::*method)(WriteStep, std::intptr_t&), WriteStep step,
                std::intptr_t& result)
{
    Driver& driver = DriverOf<Driver>(object);
    return driver.HostStep(step, [&] { return (driver.*method)(step, result); });
}

template <auto Method>
Result DRIVE_STDCALL CallModeProc(void* object, WriteStep step, std::intptr_t* result) noexcept
{
    std::intptr_t unwanted = 0;
    return Guarded(Result::NotPossible, [&] { return CallStep(object, Method, step, result ? *result : unwanted); });
}

template <auto Method>
Result DRIVE_STDCALL CallSectorBuilder(void* object, std::int32_t lba, TSectorMode mode, void* buffer,
                                       std::uint32_t byteCount, std::uint32_t /*reserved*/,
                                       const TSectorStatus* statuses, std::uint32_t /*reserved*/) noexcept
{
    return Guarded(Result::NotPossible, [&] {
        return CallDriver(object, Method, SectorBatch{lba, mode, HostBuffer(buffer, byteCount), statuses});
    });
}

template <auto Method>
Result DRIVE_STDCALL CallSectorWriter(void* object, std::int32_t lba, TSectorMode mode, void* buffer,
                                      std::uint32_t byteCount, void* event, SRB_ExecSCSICmd* srb,
                                      std::uint32_t lastBlock, std::uint32_t /*reserved*/,
                                      std::uint32_t /*reserved*/) noexcept
{
    return Guarded(Result::NotPossible, [&] {
        const SectorBatch sectors{lba, mode, HostBuffer(buffer, byteCount)};
        return CallDriver(object, Method, WriteRequest{sectors, event, HostRecord(srb), lastBlock != 0});
    });
}

} // namespace drive
