#include "drive/host/HardwareList.h"

#include "drive/device/DriveIdentity.h"

namespace drive {

void THardwareList::RemoveDevice(const IBlockDevice& device)
{
    const auto found = std::ranges::find(items, &device, &Ref<IBlockDevice>::Get);
    if (found != items.end())
        items.erase(found);
}

Ref<IBlockDevice> THardwareList::FindDevice(ScsiAddress address) const
{
    const auto found = std::ranges::find(
        items, address, [](const Ref<IBlockDevice>& device) { return AddressOf(*device->GetDeviceRecord()); });
    return found != items.end() ? *found : Ref<IBlockDevice>();
}

Ref<IUnknown> THardwareList::ReservedItem() noexcept
{
    return Ref<IUnknown>(Ref<IUnknown>::Untouched{});
}

Ref<IUnknown> TJukeBoxList::ReservedItem() noexcept
{
    return {};
}

} // namespace drive
