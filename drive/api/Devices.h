#pragma once

#include "drive/api/Requests.h"
#include "drive/api/Unknown.h"

// The three interfaces of a drive. Every call blocks until the drive has answered, and no two calls on one drive may
// overlap. A method that yields `bool` tells whether its command succeeded; `GetLastSense` then tells why not.

namespace drive {

// The sizes of the buffers that methods fill with a drive's reply.
constexpr std::size_t kTocSize = 804;
constexpr std::size_t kPositionSize = 16;
constexpr std::size_t kHeaderReplySize = 8;

/// Table positions 3 to 17.
class IBlockDevice : public IUnknown
{
public:
    using Parent = IUnknown;
    static constexpr TGuid kId = LibraryGuid(0x435F8C80);

    /// Good for as long as the device lives.
    virtual TDeviceRecord* DRIVE_STDCALL GetDeviceRecord() noexcept = 0;
    virtual bool DRIVE_STDCALL Lock() noexcept = 0;
    virtual bool DRIVE_STDCALL Unlock() noexcept = 0;
    /// Sends the ASAPI layer one of its two own requests. With the other layer it succeeds and sends nothing.
    virtual bool DRIVE_STDCALL AsapiRequest(std::uint8_t argument) noexcept = 0;
    virtual bool DRIVE_STDCALL NoOperation(std::uint32_t ignored) noexcept = 0;
    virtual bool DRIVE_STDCALL TestUnitReady() noexcept = 0;
    virtual Result DRIVE_STDCALL Rezero() noexcept = 0;
    virtual bool DRIVE_STDCALL ModeSelect6(const void* buffer, std::uint8_t length) noexcept = 0;
    virtual bool DRIVE_STDCALL ModeSense6(void* buffer, std::uint8_t length, std::uint8_t page) noexcept = 0;
    virtual bool DRIVE_STDCALL ModeSelect10(const void* buffer, std::uint8_t length) noexcept = 0;
    virtual bool DRIVE_STDCALL ModeSense10(void* buffer, std::uint8_t length, std::uint8_t page) noexcept = 0;
    virtual bool DRIVE_STDCALL Eject() noexcept = 0;
    virtual Result DRIVE_STDCALL GetLastSense(TSenseArea* sense) noexcept = 0;
    virtual bool DRIVE_STDCALL Load() noexcept = 0;
    virtual Result DRIVE_STDCALL DeviceRequest(TDeviceRequest* request) noexcept = 0;

protected:
    ~IBlockDevice() = default;
};

/// Table positions 18 to 47. A track number counts from 1 and an index from 0; one that lies outside the device's
/// table of 100 tracks does nothing.
class ICDRomDevice : public IBlockDevice
{
public:
    using Parent = IBlockDevice;
    static constexpr TGuid kId = LibraryGuid(0x435F8C81);

    virtual void DRIVE_STDCALL GetCapabilities(TReaderCaps* caps) noexcept = 0;
    virtual bool DRIVE_STDCALL ReadUPC(TUpc* upc) noexcept = 0;
    virtual bool DRIVE_STDCALL ReadISRC(std::uint8_t track, TIsrc* isrc) noexcept = 0;
    virtual Result DRIVE_STDCALL DetectPreGap(std::int32_t index) noexcept = 0;
    virtual Result DRIVE_STDCALL DetectPostGap(std::int32_t lastIndex, std::int32_t index) noexcept = 0;
    virtual Result DRIVE_STDCALL AdjustTrackLengths(const TDiscLayout* layout, std::uint32_t flags) noexcept = 0;
    /// Copies a track of the layout that was read last.
    virtual Result DRIVE_STDCALL GetTrackInfo(std::uint8_t track, TTrackEntry* entry, std::uint32_t flags) noexcept = 0;
    virtual Result DRIVE_STDCALL ReadDiscLayout(TDiscLayout* layout, std::uint32_t flags) noexcept = 0;
    /// Fills kTocSize bytes.
    virtual bool DRIVE_STDCALL ReadTOC(void* buffer) noexcept = 0;
    virtual void DRIVE_STDCALL NormalizeDiscLayout(TDiscLayout* layout) noexcept = 0;
    virtual bool DRIVE_STDCALL ReadCDTextTOC(std::uint32_t length, void* buffer) noexcept = 0;
    /// Chooses the routine that `GetReadRoutine` hands out, and tells whether it can read `mode`.
    virtual bool DRIVE_STDCALL SelectReadMode(const TTrackEntry* ignored, TSectorMode mode) noexcept = 0;
    virtual void DRIVE_STDCALL GetReadRoutine(TReadSectorsProc* routine) noexcept = 0;
    /// As a speed factor.
    virtual std::int32_t DRIVE_STDCALL GetMaxReadSpeed() noexcept = 0;
    virtual bool DRIVE_STDCALL ApplyReadSpeed(std::uint8_t speed) noexcept = 0;
    /// Chooses the command with which `ApplyReadSpeed` works, by the numbers of the driver database's SetReadSpeed.
    virtual void DRIVE_STDCALL SelectSpeedMethod(std::uint8_t number) noexcept = 0;
    virtual bool DRIVE_STDCALL SetErrorRecovery(std::uint8_t retries) noexcept = 0;
    /// The drive's default number of read retries.
    virtual std::int32_t DRIVE_STDCALL GetErrorRecovery() noexcept = 0;
    /// True when the drive refuses to have its block length set.
    virtual bool DRIVE_STDCALL TestBlockLengthSelect() noexcept = 0;
    virtual Result DRIVE_STDCALL ReservedCall1(std::uint32_t, std::uint32_t) noexcept = 0;
    virtual Result DRIVE_STDCALL ReservedCall2(std::uint32_t, std::uint32_t) noexcept = 0;
    virtual bool DRIVE_STDCALL Seek(std::int32_t lba) noexcept = 0;
    /// The same as `ReadTOC`.
    virtual bool DRIVE_STDCALL ReadTOCBuffer(void* buffer) noexcept = 0;
    /// Fills kPositionSize bytes, with both addresses as big-endian LBAs. Yields 1 for success and 0 for failure.
    virtual std::int32_t DRIVE_STDCALL ReadPosition(void* buffer) noexcept = 0;
    /// Fills kHeaderReplySize bytes.
    virtual bool DRIVE_STDCALL ReadHeader(std::int32_t lba, void* buffer) noexcept = 0;
    virtual bool DRIVE_STDCALL PlayAudio(std::int32_t lba, std::uint16_t length) noexcept = 0;
    virtual bool DRIVE_STDCALL PlayAudioMSF(std::int32_t lba, std::int32_t length) noexcept = 0;
    /// Only bit 0 of `resume` counts.
    virtual bool DRIVE_STDCALL PauseResume(std::uint32_t resume) noexcept = 0;
    virtual bool DRIVE_STDCALL PlayAudio12(std::int32_t lba, std::int32_t length) noexcept = 0;
    virtual Result DRIVE_STDCALL ReaderRequest(TDeviceRequest* request) noexcept = 0;

protected:
    ~ICDRomDevice() = default;
};

/// Table positions 48 to 62.
class ICDRDevice : public ICDRomDevice
{
public:
    using Parent = ICDRomDevice;
    static constexpr TGuid kId = LibraryGuid(0x435F8C82);

    virtual Result DRIVE_STDCALL GetDriverInfo(TDriverCaps* caps) noexcept = 0;
    /// Installs the three routines that `GetModeProc`, `GetSectorBuilder` and `GetModeWriter` hand out.
    virtual Result DRIVE_STDCALL SetWriteMode(std::uint8_t speed, ByteBool testWrite, WriteMode mode,
                                              std::uint32_t ignored) noexcept = 0;
    virtual Result DRIVE_STDCALL ReservedCall4() noexcept = 0;
    virtual Result DRIVE_STDCALL RepairTrack(std::int32_t track) noexcept = 0;
    virtual Result DRIVE_STDCALL CloseTrack(std::int32_t track) noexcept = 0;
    virtual Result DRIVE_STDCALL Fixate(std::uint8_t discType, ByteBool openNext) noexcept = 0;
    virtual Result DRIVE_STDCALL Erase(std::uint32_t kind) noexcept = 0;
    virtual Result DRIVE_STDCALL SetCueSheet(const TCueSheet* cueSheet) noexcept = 0;
    /// Whether a write that failed in this way is to be sent again.
    virtual bool DRIVE_STDCALL ShouldRetry(const SRB_ExecSCSICmd* request) noexcept = 0;
    virtual std::int32_t DRIVE_STDCALL ReservedCall5(std::uint32_t ignored) noexcept = 0;
    virtual Result DRIVE_STDCALL ReadBufferCapacity(TBufferCapacity* capacity) noexcept = 0;
    virtual Result DRIVE_STDCALL GetModeProc(TModeProc* routine) noexcept = 0;
    virtual Result DRIVE_STDCALL GetSectorBuilder(TSectorBuilder* routine) noexcept = 0;
    virtual Result DRIVE_STDCALL GetModeWriter(TSectorWriter* routine) noexcept = 0;
    virtual Result DRIVE_STDCALL WriterRequest(TDeviceRequest* request) noexcept = 0;

protected:
    ~ICDRDevice() = default;
};

} // namespace drive
