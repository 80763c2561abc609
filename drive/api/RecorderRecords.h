#pragma once

#include "drive/api/Aspi.h"
#include "drive/api/ReaderRecords.h"

// The records and routines with which a host writes a disc.

namespace drive {

enum class WriteMode : std::uint8_t
{
    TrackAtOnce = 0,
    SessionAtOnce = 1,
    DiscAtOnce = 2,
    Raw = 3,
    Overwrite = 4,
    FixedPackets = 5,
};

/// What a host asks of a mode procedure: Begin; for every track PreGap, BeginTrack, its sectors, EndTrack and PostGap;
/// then Finish. Steps 9 to 11 do nothing.
enum class WriteStep : std::uint8_t
{
    Begin = 1,
    PreGap = 2,
    BeginTrack = 3, ///< may give the track's first writable address
    EndTrack = 4,
    PostGap = 5,
    Finish = 6,
    Flush = 7,       ///< after a failure
    LeadLengths = 8, ///< gives the address of a `TLeadLengths`
    SkipTrack = 12,
    Cancel = 13,
};

/// The speed that asks a drive for the most it can do.
constexpr std::uint8_t kMaximumSpeed = 255;

/// `TCueSheet::WriteFlags`: either bit asks for buffer-underrun protection.
constexpr std::uint16_t kWriteUnderrunProtection = 0x0005;

constexpr std::size_t kMaxCueSheetTracks = 100;

enum class SectorStatus : std::uint8_t
{
    Present = 0,
    Fill = 1,       ///< missing: to be replaced by an unreadable pattern
    Regenerate = 2, ///< missing: to be replaced by an empty, valid sector
};

#pragma pack(push, 1)

/// What the host knows about one sector of a buffer that it has read.
struct TSectorStatus
{
    SectorStatus Status;
    std::array<std::uint8_t, 40> HostData;
};

struct TCueSheetTrack
{
    std::uint32_t StructSize;
    std::uint8_t TrackNr;
    TSectorMode SectorMode;
    std::uint8_t Ctrl; ///< the control nibble of the Q sub-channel
    std::uint8_t DataType;
    ByteBool ISRCCodeValid;
    std::uint8_t NumOfIndexs;
    std::uint16_t Reserved2;
    std::uint16_t PreGapLength;
    std::uint16_t PostGapLength;
    std::int32_t TrackStart;
    std::int32_t TrackLength;
    TIsrc ISRCCode;
    std::int32_t* IndexArray; ///< `NumOfIndexs` positions, counted from index 1
    std::array<std::uint8_t, 16> Reserved;
};

/// The tracks to be written. What it points to stays the host's, and must outlive the write.
struct TCueSheet
{
    std::uint32_t StructSize;
    std::uint8_t NumOfTracks;
    ByteBool ONP; ///< leave the disc open for a next session
    std::uint8_t DiscType;
    std::uint8_t Reserved0;
    std::uint8_t Reserved1;
    std::uint16_t Reserved2;
    std::uint16_t WriteFlags;
    const std::uint8_t* CDText; ///< null, or a big-endian 16-bit length, two more bytes and the 18-byte packs
    const char* UPCCode;        ///< null, or 13 characters
    std::array<TCueSheetTrack, kMaxCueSheetTracks> Tracks;
};

/// Lengths in sectors.
struct TLeadLengths
{
    std::int32_t Reserved0;
    std::int32_t LeadIn;
    std::int32_t FirstLeadOut;
    std::int32_t LaterLeadOut;
    std::array<std::int32_t, 2> Reserved1;
};

/// In bytes.
struct TBufferCapacity
{
    std::uint32_t Length;
    std::uint32_t BlankLength;
};

/// What a recorder can do in one write mode.
struct TWriteModeCaps
{
    ByteBool PauseSupport;
    ByteBool Supported;
    ByteBool CdTextSupport;
    ByteBool IsrcSupport;
    ByteBool UpcSupport;
    ByteBool IndexSupport;
    ByteBool TestWriteSupport;
    std::uint32_t SectorModes; ///< see `SectorModeBit`
    ByteBool BurnProofSupport;
    ByteBool UnderrunSwitch;
    ByteBool NoMedium; ///< set in the track-at-once group when the drive is empty
    std::array<std::uint8_t, 33> Reserved;
};

/// What a recorder can do with the medium in it. A driver leaves alone the fields that it has nothing to say about.
struct TDriverCaps
{
    std::uint32_t StructSize;
    std::uint16_t DriverVersion;
    std::uint8_t DriverNameLength;
    std::array<char, 30> DriverName;
    std::uint32_t WriteSpeeds; ///< bit k stands for speed factor k + 1
    std::uint32_t CurrentWriteSpeed;
    TWriteModeCaps Tao;
    TWriteModeCaps Sao;
    TWriteModeCaps Dao;
    TWriteModeCaps Raw;
    TWriteModeCaps Ovr;
    TWriteModeCaps Fpw;
    std::uint8_t Reserved0;
    ByteBool DirectWrite;
    ByteBool RecoverSupport;
    ByteBool CloseTrackSupport;
    ByteBool Rewritable;
    ByteBool AudioLsf; ///< samples are to be written least significant byte first
    ByteBool LoadSupport;
    std::uint32_t MediaRate; ///< 75 for CD and 600 for DVD
    TMediaType MediaType;
    std::uint8_t Reserved1;
    std::uint16_t MediumFlags;
    TSpeedList* SpeedList; ///< the one input: a list to be filled, or null; see kInitSpeedLists
    std::array<std::uint8_t, 24> Reserved2;
};

#pragma pack(pop)

DRIVE_ASSERT_SIZE(TSectorStatus, 41);
DRIVE_ASSERT_SIZE(TCueSheetTrack, 56);
DRIVE_ASSERT_OFFSET(TCueSheetTrack, TrackStart, 16);
DRIVE_ASSERT_OFFSET(TCueSheetTrack, IndexArray, 36);
DRIVE_ASSERT_SIZE(TCueSheet, 5621);
DRIVE_ASSERT_OFFSET(TCueSheet, CDText, 13);
DRIVE_ASSERT_SIZE(TLeadLengths, 24);
DRIVE_ASSERT_SIZE(TWriteModeCaps, 47);
DRIVE_ASSERT_SIZE(TDriverCaps, 370);
DRIVE_ASSERT_OFFSET(TDriverCaps, Tao, 45);
DRIVE_ASSERT_OFFSET(TDriverCaps, DirectWrite, 328);
DRIVE_ASSERT_OFFSET(TDriverCaps, MediumFlags, 340);
DRIVE_ASSERT_OFFSET(TDriverCaps, SpeedList, 342);

/// Carries out one step of a write. `result` receives what the step gives: an LBA, or an address.
using TModeProc = TMethodRef<WriteStep, std::intptr_t* /*result*/>;

/// Turns the host's sectors, in place, into what the sector writer sends. The buffer has room for that.
using TSectorBuilder = TMethodRef<std::int32_t /*lba*/, TSectorMode, void* /*buffer*/, std::uint32_t /*byteCount*/,
                                  std::uint32_t /*reserved*/, const TSectorStatus* /*null, or one for each sector*/,
                                  std::uint32_t /*reserved*/>;

/// Fills the host's request block and submits it. While the block's status is still pending the host waits for the
/// event; a writer that has finished the block itself (the DVD packet writers) leaves it completed and the event alone.
using TSectorWriter =
    TMethodRef<std::int32_t /*lba*/, TSectorMode, void* /*buffer*/, std::uint32_t /*byteCount*/, void* /*event*/,
               SRB_ExecSCSICmd*, std::uint32_t /*lastBlock*/, std::uint32_t /*reserved*/, std::uint32_t /*reserved*/>;

} // namespace drive
