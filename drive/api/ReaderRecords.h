#pragma once

#include "drive/api/Abi.h"
#include "drive/api/SectorMode.h"

// The records of a drive and of the disc in it. Like all records they are packed and little-endian.

namespace drive {

enum class TMediaType : std::uint8_t
{
    CdRom = 0,
    CdR = 1,
    CdRw = 2,
    DvdRom = 3,
    DvdR = 4,
    DvdPlusRw = 5,
    DvdRam = 6,
    DvdRw = 7,
    DdcdR = 8,
    DdcdRw = 9,
    DvdPlusR = 10,
    Unclassified = 253,
    NoMedium = 254,
};

constexpr bool IsDvd(TMediaType type)
{
    return (type >= TMediaType::DvdRom && type <= TMediaType::DvdRw) || type == TMediaType::DvdPlusR;
}

constexpr bool IsDdcd(TMediaType type)
{
    return type == TMediaType::DdcdR || type == TMediaType::DdcdRw;
}

/// Double-density CDs count too.
constexpr bool IsCd(TMediaType type)
{
    return type <= TMediaType::CdRw || IsDdcd(type);
}

// `TReaderCaps::DriveFlags` and `TDriverCaps::MediumFlags`
constexpr std::uint16_t kReadsCdR = 0x0001;
constexpr std::uint16_t kWritesCdR = 0x0002;
constexpr std::uint16_t kWritesCdRw = 0x0004;
constexpr std::uint16_t kReadsDvdRom = 0x0008;
constexpr std::uint16_t kWritesDvdR = 0x0010;
constexpr std::uint16_t kWritesDvdPlusRw = 0x0020;
constexpr std::uint16_t kWritesDvdRam = 0x0040;
constexpr std::uint16_t kWritesDvdRw = 0x0080;
constexpr std::uint16_t kWritesDvdPlusR = 0x0400;

// The flags of `ReadDiscLayout` and `GetTrackInfo`
constexpr std::uint32_t kLayoutUpc = 0x04;
constexpr std::uint32_t kLayoutIsrc = 0x08;
constexpr std::uint32_t kLayoutGaps = 0x10;
constexpr std::uint32_t kLayoutGapsByRule = 0x20;  ///< with kLayoutGaps: work the gaps out without reading
constexpr std::uint32_t kLayoutTrackAtOnce = 0x40; ///< an MMC recorder first selects track at once

/// The flag of `AdjustTrackLengths`: every audio track but the first of its session gets a two-second pause.
constexpr std::uint32_t kAdjustPauses = 0x01;

// `TDiscLayout::DiscStatus`: one of the first three, to which kDiscSessionOpen may be added. A finalised DVD+R has the
// drive's own bits above kDiscComplete, and reads 14.
constexpr std::uint8_t kDiscEmpty = 0;
constexpr std::uint8_t kDiscAppendable = 1;
constexpr std::uint8_t kDiscComplete = 2;
constexpr std::uint8_t kDiscSessionOpen = 4;

// `TDiscLayout::DiscType` and `TCueSheet::DiscType`
constexpr std::uint8_t kDiscTypeCdRom = 0x00;
constexpr std::uint8_t kDiscTypeAudio = 0x08;
constexpr std::uint8_t kDiscTypeCdI = 0x10;
constexpr std::uint8_t kDiscTypeXA = 0x20;

enum class TrackKind : std::uint8_t
{
    None = 0,
    Audio = 1,
    Mode1 = 2,
    Mode2Formless = 3,
    Mode2Form1 = 4,
    Mode2Form2 = 5,
    Mode2Mixed = 6,
};

// `TTrackEntry::Status`. A reader only ever sets the last.
constexpr std::uint8_t kTrackBlank = 2;
constexpr std::uint8_t kTrackIncomplete = 4;
constexpr std::uint8_t kTrackDamaged = 8;
constexpr std::uint8_t kTrackPacket = 16;
constexpr std::uint8_t kTrackGapsAbandoned = 16; ///< the drive stopped answering while the gaps were looked for

constexpr std::int32_t kGapUnknown = -1;
constexpr int kMaxTrackNumber = 99;
constexpr std::size_t kMaxSpeeds = 128;

using TUpc = std::array<char, 13>;
using TIsrc = std::array<char, 12>;

#pragma pack(push, 1)

struct TDeviceRecord
{
    std::uint8_t Adapter;
    std::uint8_t Target;
    std::uint8_t Lun;
    std::uint32_t ChangerElement; ///< 0 for a drive of no changer
    char DriveLetter;             ///< 0 when the drive has none
    ByteBool ReadOnlyDrive;
    std::array<char, 40> Id; ///< this and the next two end with a zero
    std::array<char, 40> VendorProduct;
    std::array<char, 60> DisplayName;
    std::uint8_t InquiryFlags; ///< INQUIRY byte 7
    std::uint8_t DeviceType;   ///< INQUIRY byte 0
    std::uint8_t Reserved;
    std::array<char, 8> Vendor; ///< this and the next two are as received, and together end with `Terminator`
    std::array<char, 16> Product;
    std::array<char, 4> Revision;
    char Terminator;
};

/// Speeds in kB/s, ascending.
struct TSpeedList
{
    ByteBool Valid;
    std::uint16_t Count;
    std::uint16_t Unit; ///< what single speed is on this medium
    std::uint16_t Current;
    std::uint16_t Maximum;
    std::array<std::uint16_t, kMaxSpeeds> Speeds;
};

/// By how many sectors the sub-channel that a drive delivers is out of step; -1 when that has not been determined.
struct TSubchannelOffsets
{
    std::int8_t Mode1;
    std::int8_t Mode2;
    std::int8_t Audio;
    std::array<std::uint8_t, 6> Reserved;
};

struct TReaderCaps
{
    std::uint32_t Reserved0;
    std::uint32_t AudioSpeeds; ///< bit k stands for speed factor k + 1
    std::uint32_t DataSpeeds;
    ByteBool UpcSupport;
    ByteBool IsrcSupport;
    ByteBool BarCodeSupport;
    ByteBool AudioLsf;         ///< samples come least significant byte first
    std::uint32_t SectorModes; ///< see `SectorModeBit`
    ByteBool CdTextSupport;
    TSubchannelOffsets PQOffsets;
    TSubchannelOffsets PWOffsets;
    std::uint16_t DriveFlags;
    TMediaType MediaType;
    TSpeedList* SpeedList; ///< the one input: a list to be filled, or null; see kInitSpeedLists
    std::array<std::uint8_t, 7> Reserved1;
    std::uint32_t HighSpeeds; ///< bit k stands for speed factor k + 33
};

struct TTrackEntry
{
    std::uint8_t Number;
    std::uint8_t Session;
    std::uint8_t Control; ///< the control nibble; a reader keeps ADR above it
    TrackKind Kind;
    std::uint8_t Status;
    std::int32_t Start; ///< once the pre-gap is determined, where the pre-gap starts
    std::int32_t Length;
    std::int32_t PreGap; ///< kGapUnknown until determined
    std::int32_t PostGap;
    TIsrc Isrc;
    ByteBool IsrcValid;
    std::array<std::uint8_t, 8> Reserved;
};

struct TDiscLayout
{
    std::uint8_t TrackCount;
    std::uint8_t SessionCount;
    std::uint8_t Reserved0;
    TMediaType MediaType;
    std::uint8_t DiscStatus;
    std::uint8_t DiscType;
    std::int32_t Capacity; ///< in sectors; -1 when not known
    std::int32_t NextWritable;
    std::int32_t FreeBlocks;
    std::int32_t LastLeadIn; ///< as the drive reports it; -1 when not read
    std::array<std::uint8_t, 4> Reserved1;
    TUpc Upc;
    std::array<std::uint8_t, 9> Reserved2;
    ByteBool UpcValid;
    ByteBool Erasable;
    std::uint16_t FormatState; ///< of a DVD-RW: 0 blank, 1 to 3 sequential, 16 to 18 restricted overwrite
    std::array<std::uint8_t, 2> Reserved3;
    std::int32_t TotalCapacity;
    std::array<std::uint8_t, 28> Reserved4;
};

#pragma pack(pop)

DRIVE_ASSERT_SIZE(TDeviceRecord, 181);
DRIVE_ASSERT_OFFSET(TDeviceRecord, Id, 9);
DRIVE_ASSERT_OFFSET(TDeviceRecord, DisplayName, 89);
DRIVE_ASSERT_OFFSET(TDeviceRecord, Vendor, 152);
DRIVE_ASSERT_SIZE(TSpeedList, 265);
DRIVE_ASSERT_SIZE(TReaderCaps, 57);
DRIVE_ASSERT_OFFSET(TReaderCaps, PQOffsets, 21);
DRIVE_ASSERT_OFFSET(TReaderCaps, PWOffsets, 30);
DRIVE_ASSERT_OFFSET(TReaderCaps, SpeedList, 42);
DRIVE_ASSERT_SIZE(TTrackEntry, 42);
DRIVE_ASSERT_OFFSET(TTrackEntry, Isrc, 21);
DRIVE_ASSERT_SIZE(TDiscLayout, 86);
DRIVE_ASSERT_OFFSET(TDiscLayout, Upc, 26);
DRIVE_ASSERT_OFFSET(TDiscLayout, UpcValid, 48);
DRIVE_ASSERT_OFFSET(TDiscLayout, TotalCapacity, 54);

/// Reads `count` sectors. Yields Done, DeviceError or ModeNotServed, or NotPossible for a count that the routine's
/// command cannot carry: above 256 or 0 for READ(6), above 65535 for READ(10) and READ CD. Nothing is sent then.
using TReadSectorsProc = TMethodRef<std::int32_t /*lba*/, std::int32_t /*count*/, TSectorMode, void* /*buffer*/>;

} // namespace drive
