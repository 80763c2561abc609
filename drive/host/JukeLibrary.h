#pragma once

#include "drive/api/Hardware.h"

#include <optional>
#include <span>

// The changer library "DSCJUKE.DLL" is somebody else's. It finds the changers and moves their media, and sends its SCSI
// commands through a routine of ours, so that all traffic takes the same ASPI layer.

namespace drive {

#pragma pack(push, 1)

struct TJukeInit
{
    std::uint32_t StructSize;
    void (*ExecuteSrb)(SRB_ExecSCSICmd* request);
};

struct TJukeDriveRecord
{
    std::uint32_t ChangerElement;
    std::array<std::uint8_t, 8> Private0;
    std::uint8_t Adapter;
    std::uint8_t Target;
    std::uint8_t Lun;
    std::uint8_t Private1;
};

template <class Record>
struct TJukeArray
{
    std::uint16_t Count;
    const Record* First;

    std::span<const Record> Records() const { return {First, First ? Count : std::size_t{0}}; }
};

/// One changer. The record and its arrays belong to the changer library, and are never given back.
struct TJukeBoxInfo
{
    std::array<char, 8> Vendor;
    std::array<char, 16> Product;
    std::array<std::uint8_t, 5> Private0;
    std::uint8_t Number; ///< names the changer in every call
    std::array<std::uint8_t, 14> Private1;
    TJukeArray<TJukeDriveRecord> Drives;
    TJukeArray<TElementRecord> Magazines;
    TJukeArray<TElementRecord> Slots;
    TJukeArray<TElementRecord> ImportExports;
};

#pragma pack(pop)

DRIVE_ASSERT_SIZE(TJukeInit, 8);
DRIVE_ASSERT_SIZE(TJukeDriveRecord, 16);
DRIVE_ASSERT_SIZE(TJukeBoxInfo, 68);
DRIVE_ASSERT_OFFSET(TJukeBoxInfo, Number, 29);
DRIVE_ASSERT_OFFSET(TJukeBoxInfo, Drives, 44);

/// The entry points that we call. All but the first follow the C convention.
struct JukeLibrary
{
    /// Yields 0 to refuse; every other entry point yields 0 for success.
    std::int32_t(DRIVE_REGISTER* InitJukeLibrary)(const TJukeInit* init);
    std::int32_t (*GetJukeBoxInfo)(std::uint8_t* count, const TJukeBoxInfo** changers);
    std::int32_t (*InitializeElementStatus)(std::uint8_t changer);
    std::int32_t (*ReadElementStatus)(std::uint8_t changer, TElementAddress element, TElementDescriptor* descriptor);
    std::int32_t (*PositionToElement)(std::uint8_t changer, TElementAddress element);
    std::int32_t (*MoveMedium)(std::uint8_t changer, TElementAddress source, TElementAddress destination);
    std::int32_t (*InitializeMagazineStatus)(std::uint8_t changer, TElementAddress element);
    std::int32_t (*PossibleMove)(std::uint8_t changer, TElementAddress source, TElementAddress destination);

    /// None when the library is missing or lacks one of these. Otherwise it stays loaded until the process ends.
    static std::optional<JukeLibrary> Load();

    /// Starts the library and yields its changers: none when it refuses or fails. Throws when it raises an exception.
    std::span<const TJukeBoxInfo> Start() const;
};

} // namespace drive
