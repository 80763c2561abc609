#include "drive/host/RecorderInterface.h"

#include "drive/host/ReaderInterface.h"

namespace drive {
namespace {

/// The `ICDRDevice` part of the object that a host holds for a drive. Of a track number or a kind of erasure only the
/// low byte counts.
class RecorderInterface final : public ReaderInterface<ICDRDevice, TCDRDevice>
{
public:
    using ReaderInterface::ReaderInterface;

    Result DRIVE_STDCALL GetDriverInfo(TDriverCaps* caps) noexcept override
    {
        return Attempted([&] { return Driver().GetDriverInfo(HostRecord(caps)); });
    }

    Result DRIVE_STDCALL SetWriteMode(std::uint8_t speed, ByteBool testWrite, WriteMode mode,
                                      std::uint32_t /*ignored*/) noexcept override
    {
        return Attempted([&] { return Driver().HostSetWriteMode(speed, testWrite, mode); });
    }

    Result DRIVE_STDCALL ReservedCall4() noexcept override { return Result::NotPossible; }

    Result DRIVE_STDCALL RepairTrack(std::int32_t track) noexcept override
    {
        return Attempted([&] { return Driver().RepairTrack(static_cast<std::uint8_t>(track)); });
    }

    Result DRIVE_STDCALL CloseTrack(std::int32_t track) noexcept override
    {
        return Attempted([&] { return Driver().CloseTrack(static_cast<std::uint8_t>(track)); });
    }

    Result DRIVE_STDCALL Fixate(std::uint8_t discType, ByteBool openNext) noexcept override
    {
        return Attempted([&] { return Driver().HostFixate(discType, openNext != 0); });
    }

    Result DRIVE_STDCALL Erase(std::uint32_t kind) noexcept override
    {
        return Attempted([&] { return Driver().Erase(static_cast<std::uint8_t>(kind)); });
    }

    Result DRIVE_STDCALL SetCueSheet(const TCueSheet* cueSheet) noexcept override
    {
        return Attempted([&] { return Driver().SetCueSheet(HostRecord(cueSheet)); });
    }

    bool DRIVE_STDCALL ShouldRetry(const SRB_ExecSCSICmd* request) noexcept override
    {
        return Guarded(false, [&] { return Driver().ShouldRetry(HostRecord(request)); });
    }

    std::int32_t DRIVE_STDCALL ReservedCall5(std::uint32_t /*ignored*/) noexcept override { return 0; }

    Result DRIVE_STDCALL ReadBufferCapacity(TBufferCapacity* capacity) noexcept override
    {
        return Attempted([&] { return Driver().ReadBufferCapacity(HostRecord(capacity)); });
    }

    Result DRIVE_STDCALL GetModeProc(TModeProc* routine) noexcept override
    {
        return Performed([&] { HostRecord(routine) = Driver().GetModeProc(); });
    }

    Result DRIVE_STDCALL GetSectorBuilder(TSectorBuilder* routine) noexcept override
    {
        return Performed([&] { HostRecord(routine) = Driver().GetSectorBuilder(); });
    }

    Result DRIVE_STDCALL GetModeWriter(TSectorWriter* routine) noexcept override
    {
        return Performed([&] { HostRecord(routine) = Driver().GetModeWriter(); });
    }

    Result DRIVE_STDCALL WriterRequest(TDeviceRequest* request) noexcept override
    {
        return Attempted([&] { return Driver().WriterRequest(HostRecord(request)); });
    }
};

} // namespace

Ref<IBlockDevice> ExposeRecorder(std::unique_ptr<TCDRDevice> recorder)
{
    return MakeRef<RecorderInterface>(std::move(recorder));
}

} // namespace drive
