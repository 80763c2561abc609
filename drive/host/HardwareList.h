#pragma once

#include "drive/api/Hardware.h"
#include "drive/host/RefCounted.h"
#include "drive/scsi/Srb.h"

#include <vector>

namespace drive {

/// What the two kinds of list share. A list holds one reference on each of its items.
template <class Item>
class InterfaceList : public RefCounted<IHardwareList>
{
public:
    const std::vector<Ref<Item>>& Items() const { return items; }

    HResult DRIVE_STDCALL GetTypeInfoCount(std::uint32_t* count) noexcept final
    {
        if (!count)
            return HResult::NullPointer;
        *count = 0;
        return HResult::Ok;
    }

    HResult DRIVE_STDCALL GetTypeInfo(std::uint32_t, std::uint32_t, void** info) noexcept final
    {
        if (info)
            *info = nullptr;
        return HResult::NotImplemented;
    }

    HResult DRIVE_STDCALL GetIDsOfNames(const TGuid*, void*, std::uint32_t, std::uint32_t, std::int32_t*) noexcept final
    {
        return HResult::NotImplemented;
    }

    HResult DRIVE_STDCALL Invoke(std::int32_t, const TGuid*, std::uint32_t, std::uint16_t, void*, void*, void*,
                                 std::uint32_t*) noexcept final
    {
        return HResult::NotImplemented;
    }

    Ref<IUnknown> DRIVE_STDCALL GetItem(std::int32_t index) noexcept final
    {
        return index >= 0 && index < GetCount() ? items[index] : Ref<Item>();
    }

    std::int32_t DRIVE_STDCALL GetCount() noexcept final { return static_cast<std::int32_t>(items.size()); }

protected:
    std::vector<Ref<Item>> items;
};

/// The drives of the machine, or those of one changer.
class THardwareList final : public InterfaceList<IBlockDevice>
{
public:
    void AddDevice(Ref<IBlockDevice> device) { items.push_back(std::move(device)); }
    void RemoveDevice(const IBlockDevice& device);

    /// None when no drive of the list has that address.
    Ref<IBlockDevice> FindDevice(ScsiAddress address) const;

private:
    Ref<IUnknown> DRIVE_STDCALL ReservedItem() noexcept override;
};

class TJukeBoxList final : public InterfaceList<IJukeBox>
{
public:
    void AddJukeBox(Ref<IJukeBox> changer) { items.push_back(std::move(changer)); }

private:
    Ref<IUnknown> DRIVE_STDCALL ReservedItem() noexcept override;
};

} // namespace drive
