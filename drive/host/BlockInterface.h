#pragma once

#include "drive/api/Devices.h"
#include "drive/device/Boundary.h"
#include "drive/host/RefCounted.h"

#include <memory>

namespace drive {

/// The `IBlockDevice` part of the object that a host holds for a drive, which owns the drive's driver.
template <class Interface, class Device>
class BlockInterface : public RefCounted<Interface>
{
public:
    explicit BlockInterface(std::unique_ptr<Device> device) : device(std::move(device)) {}

    TDeviceRecord* DRIVE_STDCALL GetDeviceRecord() noexcept final { return &device->Record(); }

    bool DRIVE_STDCALL Lock() noexcept final
    {
        return Guarded(false, [&] { return device->Lock(); });
    }

    bool DRIVE_STDCALL Unlock() noexcept final
    {
        return Guarded(false, [&] { return device->Unlock(); });
    }

    bool DRIVE_STDCALL AsapiRequest(std::uint8_t argument) noexcept final
    {
        return Guarded(false, [&] { return device->AsapiRequest(argument); });
    }

    bool DRIVE_STDCALL NoOperation(std::uint32_t) noexcept final { return true; }

    bool DRIVE_STDCALL TestUnitReady() noexcept final
    {
        return Guarded(false, [&] { return device->TestUnitReady(); });
    }

    Result DRIVE_STDCALL Rezero() noexcept final
    {
        return Attempted([&] { return device->Rezero(); });
    }

    bool DRIVE_STDCALL ModeSelect6(const void* buffer, std::uint8_t length) noexcept final
    {
        return Guarded(false, [&] { return device->ModeSelect6(HostBuffer(buffer, length)); });
    }

    bool DRIVE_STDCALL ModeSense6(void* buffer, std::uint8_t length, std::uint8_t page) noexcept final
    {
        return Guarded(false, [&] { return device->ModeSense6(HostBuffer(buffer, length), page); });
    }

    bool DRIVE_STDCALL ModeSelect10(const void* buffer, std::uint8_t length) noexcept final
    {
        return Guarded(false, [&] { return device->ModeSelect10(HostBuffer(buffer, length)); });
    }

    bool DRIVE_STDCALL ModeSense10(void* buffer, std::uint8_t length, std::uint8_t page) noexcept final
    {
        return Guarded(false, [&] { return device->ModeSense10(HostBuffer(buffer, length), page); });
    }

    bool DRIVE_STDCALL Eject() noexcept final
    {
        return Guarded(false, [&] { return device->Eject(); });
    }

    Result DRIVE_STDCALL GetLastSense(TSenseArea* sense) noexcept final
    {
        return Performed([&] { HostRecord(sense) = device->LastSrb().SenseArea; });
    }

    bool DRIVE_STDCALL Load() noexcept final
    {
        return Guarded(false, [&] { return device->Load(); });
    }

    Result DRIVE_STDCALL DeviceRequest(TDeviceRequest* request) noexcept final
    {
        return Attempted([&] { return device->DeviceRequest(HostRecord(request)); });
    }

protected:
    Device& Driver() const { return *device; }

private:
    std::unique_ptr<Device> device;
};

} // namespace drive
