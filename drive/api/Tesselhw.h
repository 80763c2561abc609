#pragma once

// Everything that a host compiles against. Load "tesselhw.dll", look up the two exports, and call DscDriverInit.

#include "drive/api/Devices.h"
#include "drive/api/Hardware.h"

namespace drive {

/// The only `TDriverInitRecord::Version` that the library accepts.
constexpr std::uint32_t kInterfaceVersion = 7;

// `TDriverInitRecord::AspiLayer`: a layer, to which kAspiNoFallback may be added.
constexpr std::uint32_t kAspiLayerWnaspi = 0;
constexpr std::uint32_t kAspiLayerAsapi = 1;
constexpr std::uint32_t kAspiNoFallback = 0x1000;

/// `TDriverInitRecord::Flags`: the capability queries fill the speed list that their record points to.
constexpr std::uint32_t kInitSpeedLists = 0x02;

#pragma pack(push, 1)

/// The argument of DscDriverInit. Each of the two lists comes back with a reference for the host; a list that the
/// field held before is released.
struct TDriverInitRecord
{
    std::uint32_t StructSize = sizeof(TDriverInitRecord); ///< may be less, down to the end of `Devices`
    std::uint32_t Version = kInterfaceVersion;
    std::uint32_t AspiLayer = kAspiLayerWnaspi;
    IHardwareList* JukeBoxes = nullptr;
    IHardwareList* Devices = nullptr; ///< the drives that belong to no changer
    std::uint32_t Flags = 0;
    std::array<std::uint8_t, 24> Reserved{};
};

#pragma pack(pop)

DRIVE_ASSERT_SIZE(TDriverInitRecord, 48);
DRIVE_ASSERT_OFFSET(TDriverInitRecord, JukeBoxes, 12);
DRIVE_ASSERT_OFFSET(TDriverInitRecord, Flags, 20);

enum class InitResult : std::int32_t
{
    Done = 0,
    Failed = 1,
    NoAspiLayer = 2,
    RecordRefused = 3,
};

/// The export "DscDriverInit". It may be called again; every call scans afresh and yields new lists.
using TDscDriverInit = InitResult(DRIVE_REGISTER*)(TDriverInitRecord* record);

/// The export "DscDriverDone". It always yields 0, and the host's references stay usable.
using TDscDriverDone = std::int32_t (*)();

} // namespace drive
