#pragma once

#include "drive/host/ElementStatusCache.h"
#include "drive/host/HardwareList.h"

#include <string>

namespace drive {

/// A disc changer. The change callback is given the address of this object, which by the binary interface is not that
/// of its `IJukeBox`: the cache comes first.
class TJukeBox final : private ElementStatusCache, public RefCounted<IJukeBox>
{
public:
    /// Moves the changer's drives out of `devices` into a list of its own.
    TJukeBox(const JukeLibrary& library, const TJukeBoxInfo& info, THardwareList& devices);

    std::int32_t DRIVE_STDCALL InitializeElementStatus() noexcept override;
    std::int32_t DRIVE_STDCALL PositionToElement(TElementAddress element) noexcept override;
    std::int32_t DRIVE_STDCALL MoveMedium(TElementAddress source, TElementAddress destination) noexcept override;
    std::int32_t DRIVE_STDCALL ReadElementStatus(TElementAddress element,
                                                 TElementDescriptor* descriptor) noexcept override;
    ElementStatus DRIVE_STDCALL RefreshElement(TElementAddress element) noexcept override;
    ElementStatus DRIVE_STDCALL GetElementStatus(TElementAddress element) noexcept override;
    void DRIVE_STDCALL GetElementName(TElementAddress element, char* buffer, std::uint32_t size) noexcept override;
    std::int32_t DRIVE_STDCALL GetMagazineCount() noexcept override;
    const TElementRecord* DRIVE_STDCALL GetMagazine(std::int32_t index) noexcept override;
    std::int32_t DRIVE_STDCALL GetSlotCount() noexcept override;
    const TElementRecord* DRIVE_STDCALL GetSlot(std::int32_t index) noexcept override;
    std::int32_t DRIVE_STDCALL GetImportExportCount() noexcept override;
    const TElementRecord* DRIVE_STDCALL GetImportExport(std::int32_t index) noexcept override;
    std::int32_t DRIVE_STDCALL CountRecorders() noexcept override;
    Ref<ICDRDevice> DRIVE_STDCALL FirstRecorder() noexcept override;
    Ref<ICDRomDevice> DRIVE_STDCALL FirstRecorderAsReader() noexcept override;
    Ref<IHardwareList> DRIVE_STDCALL GetDriveList() noexcept override;
    const char* DRIVE_STDCALL GetName() noexcept override;
    void DRIVE_STDCALL SetChangeCallback(TChangeCallback callback) noexcept override;
    void DRIVE_STDCALL GetChangeCallback(TChangeCallback* callback) noexcept override;
    std::int32_t DRIVE_REGISTER InitializeMagazineStatus(TElementAddress element) noexcept override;
    std::int32_t DRIVE_REGISTER PossibleMove(TElementAddress source, TElementAddress destination) noexcept override;

private:
    void StatusChanging(TElementAddress element) override;

    JukeLibrary library;
    const TJukeBoxInfo& info;
    Ref<THardwareList> drives;
    std::string name;
    TChangeCallback changeCallback = nullptr;
};

/// Adds a `TJukeBox` to `changers` for each changer that the changer library reports. Without that library, or when it
/// fails, there simply are none.
void LoadJukeLibrary(THardwareList& devices, TJukeBoxList& changers);

} // namespace drive
