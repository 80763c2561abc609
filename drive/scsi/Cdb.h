#pragma once

#include "drive/scsi/Fields.h"

#include <array>

namespace drive {

/// The operation codes of the SCSI and MMC standards. A driver names its maker's own: `constexpr Op kFixate{0xE9};`
enum class Op : std::uint8_t
{
    TestUnitReady = 0x00,
    RezeroUnit = 0x01,
    RequestSense = 0x03,
    FormatUnit = 0x04,
    Read6 = 0x08,
    Inquiry = 0x12,
    ModeSelect6 = 0x15,
    ModeSense6 = 0x1A,
    StartStopUnit = 0x1B,
    PreventAllowRemoval = 0x1E,
    ReadFormatCapacities = 0x23,
    ReadCapacity = 0x25,
    Read10 = 0x28,
    Write10 = 0x2A,
    Seek10 = 0x2B,
    SynchronizeCache = 0x35,
    ReadSubChannel = 0x42,
    ReadToc = 0x43,
    ReadHeader = 0x44,
    PlayAudio10 = 0x45,
    GetConfiguration = 0x46,
    PlayAudioMsf = 0x47,
    PauseResume = 0x4B,
    ReadDiscInformation = 0x51,
    ReadTrackInformation = 0x52,
    ReserveTrack = 0x53,
    SendOpcInformation = 0x54,
    ModeSelect10 = 0x55,
    RepairTrack = 0x58,
    ModeSense10 = 0x5A,
    CloseTrackSession = 0x5B,
    ReadBufferCapacity = 0x5C,
    SendCueSheet = 0x5D,
    Blank = 0xA1,
    PlayAudio12 = 0xA5,
    Write12 = 0xAA,
    GetPerformance = 0xAC,
    ReadDiscStructure = 0xAD,
    SetStreaming = 0xB6,
    SetCdSpeed = 0xBB,
    ReadCd = 0xBE,
    SendDiscStructure = 0xBF,
};

/// A command descriptor block, built as its row in the standard reads: `Cdb10(Op::Seek10).Be32(2, lba)`.
class Cdb : public FieldWriter<Cdb>
{
public:
    ByteSpan Data() { return std::span(bytes).first(size); }
    ConstByteSpan Data() const { return std::span(bytes).first(size); }

    friend Cdb Cdb6(Op op);
    friend Cdb Cdb10(Op op);
    friend Cdb Cdb12(Op op);

private:
    Cdb(Op op, std::size_t size) : bytes{static_cast<std::uint8_t>(op)}, size(size) {}

    std::array<std::uint8_t, 12> bytes;
    std::size_t size;
};

inline Cdb Cdb6(Op op)
{
    return {op, 6};
}

inline Cdb Cdb10(Op op)
{
    return {op, 10};
}

inline Cdb Cdb12(Op op)
{
    return {op, 12};
}

} // namespace drive
