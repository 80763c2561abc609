#pragma once

#include "drive/api/Abi.h"

// The request blocks of ASPI for Win32 that the library uses. A host meets the first of them: it supplies one for
// every write that it has in flight.

namespace drive {

enum class SrbCommand : std::uint8_t
{
    AdapterInquiry = 0,
    ExecuteScsi = 2,
    GetDiskInfo = 6,
    AsapiOff = 8, ///< the two requests of `IBlockDevice::AsapiRequest`, whose meaning is that layer's own
    AsapiOn = 9,
};

/// A layer may report other values than these; only `Complete` is success.
enum class SrbStatus : std::uint8_t
{
    Pending = 0,
    Complete = 1,
    Aborted = 2,
    Error = 4,
    InvalidCommand = 0x80,
    InvalidAdapter = 0x81,
    NoDevice = 0x82,
};

// `SRB_Flags`
constexpr std::uint8_t kSrbDataIn = 0x08;
constexpr std::uint8_t kSrbDataOut = 0x10;
constexpr std::uint8_t kSrbEventNotify = 0x40;

/// Where `HA_Unique` has the number of targets, if the adapter tells it.
constexpr std::size_t kMaxTargetsByte = 3;

using TSenseArea = std::array<std::uint8_t, 16>;

#pragma pack(push, 1)

struct SRB_ExecSCSICmd
{
    SrbCommand SRB_Cmd;
    SrbStatus SRB_Status;
    std::uint8_t SRB_HaId;
    std::uint8_t SRB_Flags;
    std::uint32_t SRB_Hdr_Rsvd;
    std::uint8_t SRB_Target;
    std::uint8_t SRB_Lun;
    std::uint16_t SRB_Rsvd1;
    std::uint32_t SRB_BufLen;
    std::uint8_t* SRB_BufPointer;
    std::uint8_t SRB_SenseLen;
    std::uint8_t SRB_CDBLen;
    std::uint8_t SRB_HaStat;
    std::uint8_t SRB_TargStat;
    void* SRB_PostProc; ///< the event that the layer signals on completion
    std::array<std::uint8_t, 20> SRB_Rsvd2;
    std::array<std::uint8_t, 16> CDBByte;
    TSenseArea SenseArea;
};

struct SRB_HAInquiry
{
    SrbCommand SRB_Cmd;
    SrbStatus SRB_Status;
    std::uint8_t SRB_HaId;
    std::uint8_t SRB_Flags;
    std::uint32_t SRB_Hdr_Rsvd;
    std::uint8_t HA_Count;
    std::uint8_t HA_SCSI_ID;
    std::array<char, 16> HA_ManagerId;
    std::array<char, 16> HA_Identifier;
    std::array<std::uint8_t, 16> HA_Unique; ///< see kMaxTargetsByte
    std::uint16_t HA_Rsvd1;
};

struct SRB_GetDiskInfo
{
    SrbCommand SRB_Cmd;
    SrbStatus SRB_Status;
    std::uint8_t SRB_HaId;
    std::uint8_t SRB_Flags;
    std::uint32_t SRB_Hdr_Rsvd;
    std::uint8_t SRB_Target;
    std::uint8_t SRB_Lun;
    std::uint8_t SRB_DriveFlags;
    std::uint8_t SRB_Int13HDriveInfo; ///< 0 for A:
    std::uint8_t SRB_Heads;
    std::uint8_t SRB_Sectors;
    std::array<std::uint8_t, 10> SRB_Rsvd1;
};

#pragma pack(pop)

DRIVE_ASSERT_SIZE(SRB_ExecSCSICmd, 80);
DRIVE_ASSERT_OFFSET(SRB_ExecSCSICmd, SRB_PostProc, 24);
DRIVE_ASSERT_OFFSET(SRB_ExecSCSICmd, CDBByte, 48);
DRIVE_ASSERT_OFFSET(SRB_ExecSCSICmd, SenseArea, 64);
DRIVE_ASSERT_SIZE(SRB_HAInquiry, 60);
DRIVE_ASSERT_OFFSET(SRB_HAInquiry, HA_Identifier, 26);
DRIVE_ASSERT_SIZE(SRB_GetDiskInfo, 24);
DRIVE_ASSERT_OFFSET(SRB_GetDiskInfo, SRB_Int13HDriveInfo, 11);

} // namespace drive
