#pragma once

#include "drive/device/CDRomDevice.h"
#include "drive/host/BlockInterface.h"

namespace drive {

/// The device's current read routine in the form that a host calls; empty while there is none.
TReadSectorsProc CurrentReadRoutine(TCDRomDevice& device);

/// The object that a host holds for a reader.
Ref<IBlockDevice> ExposeReader(std::unique_ptr<TCDRomDevice> reader);

/// The `ICDRomDevice` part of the object that a host holds for a drive.
template <class Interface, class Device>
class ReaderInterface : public BlockInterface<Interface, Device>
{
public:
    using BlockInterface<Interface, Device>::BlockInterface;

    void DRIVE_STDCALL GetCapabilities(TReaderCaps* caps) noexcept final
    {
        Guarded([&] { Driver().GetCapabilities(HostRecord(caps)); });
    }

    bool DRIVE_STDCALL ReadUPC(TUpc* upc) noexcept final
    {
        return Guarded(false, [&] { return Driver().ReadUPC(HostRecord(upc)); });
    }

    bool DRIVE_STDCALL ReadISRC(std::uint8_t track, TIsrc* isrc) noexcept final
    {
        return Guarded(false, [&] { return Driver().ReadISRC(track, HostRecord(isrc)); });
    }

    Result DRIVE_STDCALL DetectPreGap(std::int32_t index) noexcept final
    {
        return Performed([&] { Driver().DetectPreGap(index); });
    }

    Result DRIVE_STDCALL DetectPostGap(std::int32_t lastIndex, std::int32_t index) noexcept final
    {
        return Performed([&] { Driver().DetectPostGap(lastIndex, index); });
    }

    Result DRIVE_STDCALL AdjustTrackLengths(const TDiscLayout* layout, std::uint32_t flags) noexcept final
    {
        return Performed([&] { Driver().AdjustTrackLengths(HostRecord(layout), flags); });
    }

    Result DRIVE_STDCALL GetTrackInfo(std::uint8_t track, TTrackEntry* entry, std::uint32_t flags) noexcept final
    {
        return Performed([&] {
            if (const auto found = Driver().GetTrackInfo(track, flags))
                HostRecord(entry) = *found;
        });
    }

    Result DRIVE_STDCALL ReadDiscLayout(TDiscLayout* layout, std::uint32_t flags) noexcept final
    {
        return Guarded(Result::Exception, [&] { return Driver().ReadDiscLayout(HostRecord(layout), flags); });
    }

    bool DRIVE_STDCALL ReadTOC(void* buffer) noexcept final
    {
        return Guarded(false, [&] { return Driver().ReadTOC(HostBuffer<kTocSize>(buffer)); });
    }

    void DRIVE_STDCALL NormalizeDiscLayout(TDiscLayout* layout) noexcept final
    {
        Guarded([&] { Driver().NormalizeDiscLayout(HostRecord(layout)); });
    }

    bool DRIVE_STDCALL ReadCDTextTOC(std::uint32_t length, void* buffer) noexcept final
    {
        return Guarded(false, [&] { return Driver().ReadCDTextTOC(HostBuffer(buffer, length)); });
    }

    bool DRIVE_STDCALL SelectReadMode(const TTrackEntry*, TSectorMode mode) noexcept final
    {
        return Guarded(false, [&] { return Driver().SelectReadMode(mode); });
    }

    void DRIVE_STDCALL GetReadRoutine(TReadSectorsProc* routine) noexcept final
    {
        Guarded([&] { HostRecord(routine) = CurrentReadRoutine(Driver()); });
    }

    std::int32_t DRIVE_STDCALL GetMaxReadSpeed() noexcept final
    {
        return Guarded<std::int32_t>(0, [&] { return Driver().GetMaxReadSpeed(); });
    }

    bool DRIVE_STDCALL ApplyReadSpeed(std::uint8_t speed) noexcept final
    {
        return Guarded(false, [&] { return Driver().ApplyReadSpeed(speed); });
    }

    void DRIVE_STDCALL SelectSpeedMethod(std::uint8_t number) noexcept final
    {
        Driver().SelectSpeedMethod(SpeedMethod{number});
    }

    bool DRIVE_STDCALL SetErrorRecovery(std::uint8_t retries) noexcept final
    {
        return Guarded(false, [&] { return Driver().SetErrorRecovery(retries); });
    }

    std::int32_t DRIVE_STDCALL GetErrorRecovery() noexcept final
    {
        return Guarded<std::int32_t>(0, [&] { return Driver().GetErrorRecovery(); });
    }

    bool DRIVE_STDCALL TestBlockLengthSelect() noexcept final
    {
        return Guarded(false, [&] { return Driver().TestBlockLengthSelect(); });
    }

    Result DRIVE_STDCALL ReservedCall1(std::uint32_t, std::uint32_t) noexcept final { return Result::NotPossible; }
    Result DRIVE_STDCALL ReservedCall2(std::uint32_t, std::uint32_t) noexcept final { return Result::NotPossible; }

    bool DRIVE_STDCALL Seek(std::int32_t lba) noexcept final
    {
        return Guarded(false, [&] { return Driver().Seek(lba); });
    }

    bool DRIVE_STDCALL ReadTOCBuffer(void* buffer) noexcept final { return ReadTOC(buffer); }

    std::int32_t DRIVE_STDCALL ReadPosition(void* buffer) noexcept final
    {
        return Guarded<std::int32_t>(0, [&] { return Driver().ReadPosition(HostBuffer<kPositionSize>(buffer)); });
    }

    bool DRIVE_STDCALL ReadHeader(std::int32_t lba, void* buffer) noexcept final
    {
        return Guarded(false, [&] { return Driver().ReadHeader(lba, HostBuffer<kHeaderReplySize>(buffer)); });
    }

    bool DRIVE_STDCALL PlayAudio(std::int32_t lba, std::uint16_t length) noexcept final
    {
        return Guarded(false, [&] { return Driver().PlayAudio(lba, length); });
    }

    bool DRIVE_STDCALL PlayAudioMSF(std::int32_t lba, std::int32_t length) noexcept final
    {
        return Guarded(false, [&] { return Driver().PlayAudioMSF(lba, length); });
    }

    bool DRIVE_STDCALL PauseResume(std::uint32_t resume) noexcept final
    {
        return Guarded(false, [&] { return Driver().PauseResume((resume & 1) != 0); });
    }

    bool DRIVE_STDCALL PlayAudio12(std::int32_t lba, std::int32_t length) noexcept final
    {
        return Guarded(false, [&] { return Driver().PlayAudio12(lba, length); });
    }

    Result DRIVE_STDCALL ReaderRequest(TDeviceRequest* request) noexcept final
    {
        return Attempted([&] { return Driver().ReaderRequest(HostRecord(request)); });
    }

protected:
    using BlockInterface<Interface, Device>::Driver;
};

} // namespace drive
