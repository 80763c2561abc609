#include "drive/host/Juke.h"

#include "drive/cd/Text.h"
#include "drive/device/Boundary.h"
#include "drive/scsi/FixedText.h"

#include <algorithm>

namespace drive {
namespace {

// The two bytes of an element's descriptor that mean something to us.
constexpr std::size_t kFullOffset = 0;
constexpr std::size_t kExceptionOffset = 2;

ElementStatus StatusOf(const TElementDescriptor& descriptor)
{
    if (descriptor[kFullOffset] != 0)
        return ElementStatus::Full;
    return descriptor[kExceptionOffset] != 0 ? ElementStatus::Exception : ElementStatus::Empty;
}

std::string NameOf(TElementAddress element)
{
    const std::string number = std::to_string(IndexOf(element) + 1);
    switch (TypeOf(element)) {
    case ElementType::Slot:
        return "Slot " + number;
    case ElementType::ImportExport:
        return "Import/Export Slot " + number;
    case ElementType::Drive:
        return "Drive " + number;
    }
    return "Unknown element";
}

const TElementRecord* RecordAt(const TJukeArray<TElementRecord>& array, std::int32_t index)
{
    const auto records = array.Records();
    return index >= 0 && index < std::ssize(records) ? &records[index] : nullptr;
}

bool IsRecorder(const Ref<IBlockDevice>& device)
{
    return device->GetDeviceRecord()->ReadOnlyDrive == 0;
}

} // namespace

void LoadJukeLibrary(THardwareList& devices, TJukeBoxList& changers)
{
    const auto library = JukeLibrary::Load();
    if (!library)
        return;
    for (const TJukeBoxInfo& info : library->Start())
        changers.AddJukeBox(MakeRef<TJukeBox>(*library, info, devices));
}

TJukeBox::TJukeBox(const JukeLibrary& library, const TJukeBoxInfo& info, THardwareList& devices)
    : library(library), info(info), drives(MakeRef<THardwareList>()),
      name(CapitalizeAllCapsName(TextOf(info.Vendor) + ' ' + Trim(TextOf(info.Product))))
{
    for (const TJukeDriveRecord& record : info.Drives.Records()) {
        if (const auto device = devices.FindDevice({record.Adapter, record.Target, record.Lun})) {
            drives->AddDevice(device);
            device->GetDeviceRecord()->ChangerElement = record.ChangerElement;
            devices.RemoveDevice(*device);
        }
    }
    Allocate(info, drives->Items().size());
}

// What the changer library does

std::int32_t TJukeBox::InitializeElementStatus() noexcept
{
    return library.InitializeElementStatus(info.Number);
}

std::int32_t TJukeBox::InitializeMagazineStatus(TElementAddress element) noexcept
{
    return library.InitializeMagazineStatus(info.Number, element);
}

std::int32_t TJukeBox::PositionToElement(TElementAddress element) noexcept
{
    return library.PositionToElement(info.Number, element);
}

std::int32_t TJukeBox::PossibleMove(TElementAddress source, TElementAddress destination) noexcept
{
    return library.PossibleMove(info.Number, source, destination);
}

std::int32_t TJukeBox::MoveMedium(TElementAddress source, TElementAddress destination) noexcept
{
    const std::int32_t result = library.MoveMedium(info.Number, source, destination);
    if (result == 0) {
        RefreshElement(source);
        RefreshElement(destination);
    }
    return result;
}

std::int32_t TJukeBox::ReadElementStatus(TElementAddress element, TElementDescriptor* descriptor) noexcept
{
    TElementDescriptor unwanted;
    TElementDescriptor& target = descriptor ? *descriptor : unwanted;
    target = {};
    return library.ReadElementStatus(info.Number, element, &target);
}

// The state of the elements

ElementStatus TJukeBox::RefreshElement(TElementAddress element) noexcept
{
    TElementDescriptor descriptor;
    ReadElementStatus(element, &descriptor);
    const ElementStatus status = StatusOf(descriptor);
    Remember(element, status);
    return status;
}

ElementStatus TJukeBox::GetElementStatus(TElementAddress element) noexcept
{
    return Recall(element);
}

void TJukeBox::StatusChanging(TElementAddress element)
{
    if (changeCallback)
        changeCallback(this, element);
}

void TJukeBox::SetChangeCallback(TChangeCallback callback) noexcept
{
    changeCallback = callback;
}

void TJukeBox::GetChangeCallback(TChangeCallback* callback) noexcept
{
    if (callback)
        *callback = changeCallback;
}

// What the changer is made of

const char* TJukeBox::GetName() noexcept
{
    return name.c_str();
}

void TJukeBox::GetElementName(TElementAddress element, char* buffer, std::uint32_t size) noexcept
{
    Guarded([&] {
        const std::string text = NameOf(element).substr(0, size);
        StoreText({&HostRecord(buffer), text.size() + 1}, text);
    });
}

std::int32_t TJukeBox::GetMagazineCount() noexcept
{
    return info.Magazines.Count;
}

const TElementRecord* TJukeBox::GetMagazine(std::int32_t index) noexcept
{
    return RecordAt(info.Magazines, index);
}

std::int32_t TJukeBox::GetSlotCount() noexcept
{
    return info.Slots.Count;
}

const TElementRecord* TJukeBox::GetSlot(std::int32_t index) noexcept
{
    return RecordAt(info.Slots, index);
}

std::int32_t TJukeBox::GetImportExportCount() noexcept
{
    return info.ImportExports.Count;
}

const TElementRecord* TJukeBox::GetImportExport(std::int32_t index) noexcept
{
    return RecordAt(info.ImportExports, index);
}

Ref<IHardwareList> TJukeBox::GetDriveList() noexcept
{
    return drives;
}

std::int32_t TJukeBox::CountRecorders() noexcept
{
    return static_cast<std::int32_t>(std::ranges::count_if(drives->Items(), IsRecorder));
}

Ref<ICDRDevice> TJukeBox::FirstRecorder() noexcept
{
    const auto found = std::ranges::find_if(drives->Items(), IsRecorder);
    return found != drives->Items().end() ? found->As<ICDRDevice>() : Ref<ICDRDevice>();
}

Ref<ICDRomDevice> TJukeBox::FirstRecorderAsReader() noexcept
{
    return FirstRecorder();
}

} // namespace drive
