#include "drive/host/Library.h"

#include "drive/config/HostOptions.h"
#include "drive/device/Boundary.h"
#include "drive/host/Juke.h"
#include "drive/host/Scan.h"
#include "drive/scsi/AspiLayer.h"
#include "drive/scsi/SenseTexts.h"
#include "platform/system/Process.h"

#include <cstring>

namespace drive {
namespace {

/// A record must reach as far as the two lists.
constexpr std::size_t kShortestRecord = offsetof(TDriverInitRecord, Flags);

/// A copy in which all that the host's record is too short for is zero; none for a record that is refused.
std::optional<TDriverInitRecord> ReadInitRecord(const TDriverInitRecord* hostRecord)
{
    if (!hostRecord || hostRecord->StructSize < kShortestRecord || hostRecord->StructSize > sizeof(TDriverInitRecord))
        return std::nullopt;
    TDriverInitRecord record;
    std::memcpy(&record, hostRecord, hostRecord->StructSize);
    return record.Version == kInterfaceVersion ? std::optional(record) : std::nullopt;
}

} // namespace

Library::Library() : globalSettings(sys::mayAdministerMachine())
{
    globalSettings.Load();
}

Library::~Library()
{
    Done();
    handedOut.clear();
    hostOptions = {};
    UnloadAspiLayer();
}

InitResult Library::Init(TDriverInitRecord* hostRecord) noexcept
{
    const auto record = ReadInitRecord(hostRecord);
    if (!record)
        return InitResult::RecordRefused;
    if (!Guarded(false, [&] { return LoadAspiLayer(record->AspiLayer) == AspiLoadResult::Loaded; }))
        return InitResult::NoAspiLayer;

    return Guarded(InitResult::Failed, [&] {
        Start(*hostRecord, record->Flags);
        return InitResult::Done;
    });
}

void Library::Done() noexcept
{
    FreeErrorCodes();
}

void Library::Start(TDriverInitRecord& hostRecord, std::uint32_t flags)
{
    const auto jukeBoxes = MakeRef<TJukeBoxList>();
    const auto devices = MakeRef<THardwareList>();
    ScanAdapters(*devices);
    LoadJukeLibrary(*devices, *jukeBoxes);

    hostRecord.JukeBoxes = HandOut(jukeBoxes, hostRecord.JukeBoxes);
    hostRecord.Devices = HandOut(devices, hostRecord.Devices);
    hostOptions = {.speedLists = (flags & kInitSpeedLists) != 0, .developer = globalSettings.developer};
    LoadErrorCodes();
}

/// Yields the list with a reference for the host, in place of the one that the host's field held.
IHardwareList* Library::HandOut(const Ref<IHardwareList>& list, IHardwareList* previous)
{
    handedOut.push_back(list);
    if (previous)
        previous->Release();
    return Ref(list).Detach();
}

} // namespace drive
