#pragma once

#include "drive/api/RecorderRecords.h"

// The records of the three generic request methods. Each begins with a `TDeviceRequest`, whose address the host passes
// and whose code tells which record it is. A code that the method does not serve yields NotPossible.

namespace drive {

enum class RequestCode : std::uint32_t
{
    // ICDRomDevice::ReaderRequest, all with a TReaderRequest. The three reserved codes succeed and do nothing.
    ReaderReserved10 = 10,
    BuildPreGapSubchannel = 11,
    SelectReadMode = 12,
    ReadTrackSectors = 13,
    ReaderReserved14 = 14,
    ReaderReserved15 = 15,
    RepairSectors = 16,

    // IBlockDevice::DeviceRequest
    DecodeSense = 1000, ///< TSenseText
    GetLastSrb = 1001,  ///< TLastSrbRequest

    // ICDRDevice::WriterRequest
    GetPage30Value = 2000,       ///< TPage30Request
    Format = 2010,               ///< TFormatRequest
    GetFormatProgress = 2011,    ///< TFormatProgress
    GetFormatEstimate = 2012,    ///< TFormatEstimate
    ApplySpeeds = 2020,          ///< TSpeedRequest
    CheckMinimumFirmware = 2100, ///< TFirmwareRequest
    GetVarioRec = 2200,          ///< TGetSettingRequest
    SetVarioRec = 2201,          ///< TSetSettingRequest
    GetAudioMaster = 2202,       ///< TGetSettingRequest
    SetAudioMaster = 2203,       ///< TSetSettingRequest
    GetVendorStatus = 2204,      ///< TVendorStatusRequest
};

enum class TrackArea : std::uint8_t
{
    PreGap = 0,
    Body = 1,
    PostGap = 2
};

/// `TReaderRequest::Flags`: a repaired Q frame keeps the CRC bytes that were read.
constexpr std::uint32_t kKeepQCrc = 0x01;

// `TFormatRequest::Completion`. With kCompletionGiven alone the request must return at once, or be refused.
constexpr std::uint32_t kCompletionGiven = 0x80000000;
constexpr std::uint32_t kRunToCompletion = 0x00000001;

#pragma pack(push, 1)

struct TDeviceRequest
{
    std::uint32_t Reserved;
    RequestCode Code;
};

struct TSenseText
{
    TDeviceRequest Header;
    const std::uint8_t* Sense; ///< in: at least 14 bytes
    ByteBool Found;            ///< whether `Message` was filled
    std::array<char, 30> KeyText;
    std::array<char, 81> Message;
};

struct TLastSrbRequest
{
    TDeviceRequest Header;
    SRB_ExecSCSICmd Srb;
};

struct TReaderRequest
{
    TDeviceRequest Header;
    const TTrackEntry* Track;
    TrackArea Area;
    std::uint32_t SectorMode; ///< a TSectorMode
    std::uint32_t SectorSize; ///< from one sector of the buffer to the next; at least the mode's size, or 0 for it
    std::int32_t SectorCount;
    std::int32_t Position; ///< of the first sector
    void* Buffer;
    std::uint32_t Flags;
    const TSectorStatus* Statuses; ///< one for each sector to be repaired
};

struct TPage30Request
{
    TDeviceRequest Header;
    std::uint32_t Value;
};

struct TFormatRequest
{
    TDeviceRequest Header;
    std::uint8_t Kind; ///< 0 full, 1 quick; on CD-RW any blanking type
    std::uint32_t Reserved;
    std::uint32_t Completion;
};

struct TFormatProgress
{
    TDeviceRequest Header;
    ByteBool Busy;
    std::int32_t Progress; ///< of 65536; -1 when the drive reports none
    ByteBool ProgressValid;
};

struct TFormatEstimate
{
    TDeviceRequest Header;
    std::uint8_t Kind;        ///< in
    ByteBool ReportsProgress; ///< the operation goes on in the drive, and is to be followed with GetFormatProgress
    std::uint32_t FullScale;
    std::uint32_t Seconds;
};

/// In kB/s.
struct TSpeedRequest
{
    TDeviceRequest Header;
    std::uint32_t WantedSpeed;
    std::uint32_t CurrentSpeed; ///< out, on CD media
};

struct TFirmwareRequest
{
    TDeviceRequest Header;
    ByteBool Sufficient;
    std::array<char, 4> Minimum;
};

struct TGetSettingRequest
{
    TDeviceRequest Header;
    ByteBool Served;
    std::int32_t Lowest;
    std::int32_t Highest;
    std::int32_t Current;
};

struct TSetSettingRequest
{
    TDeviceRequest Header;
    std::uint32_t Reserved;
    ByteBool Enable;
    std::uint8_t Value;
};

struct TVendorStatusRequest
{
    TDeviceRequest Header;
    ByteBool Set;
};

#pragma pack(pop)

DRIVE_ASSERT_OFFSET(TSenseText, KeyText, 13);
DRIVE_ASSERT_OFFSET(TSenseText, Message, 43);
DRIVE_ASSERT_SIZE(TLastSrbRequest, 88);
DRIVE_ASSERT_OFFSET(TReaderRequest, SectorMode, 13);
DRIVE_ASSERT_OFFSET(TReaderRequest, Buffer, 29);
DRIVE_ASSERT_OFFSET(TReaderRequest, Statuses, 37);
DRIVE_ASSERT_OFFSET(TFormatRequest, Completion, 13);
DRIVE_ASSERT_OFFSET(TFormatProgress, ProgressValid, 13);
DRIVE_ASSERT_OFFSET(TFormatEstimate, Seconds, 14);
DRIVE_ASSERT_OFFSET(TSpeedRequest, CurrentSpeed, 12);
DRIVE_ASSERT_OFFSET(TGetSettingRequest, Current, 17);
DRIVE_ASSERT_OFFSET(TSetSettingRequest, Value, 13);

/// The record that `header` begins.
template <class Request>
Request& RequestAs(TDeviceRequest& header)
{
    static_assert(offsetof(Request, Header) == 0);
    return reinterpret_cast<Request&>(header);
}

} // namespace drive
