#pragma once

#include "drive/api/Devices.h"

// The lists that a host receives, and the disc changers.

namespace drive {

/// A list of drives or of changers. Table positions 7 to 9.
class IHardwareList : public IDispatch
{
public:
    using Parent = IDispatch;
    static constexpr TGuid kId = LibraryGuid(0x435F8C83);

    /// None for an index outside the list.
    virtual Ref<IUnknown> DRIVE_STDCALL GetItem(std::int32_t index) noexcept = 0;
    virtual std::int32_t DRIVE_STDCALL GetCount() noexcept = 0;

protected:
    /// The changer list yields none. A drive list does not even store a result, so C++ must not call this.
    virtual Ref<IUnknown> DRIVE_STDCALL ReservedItem() noexcept = 0;

    ~IHardwareList() = default;
};

enum class ElementType : std::uint8_t
{
    Slot = 2,
    ImportExport = 3,
    Drive = 4
};

/// A place in a changer: its type in the top byte, and below that its index among the places of that type.
using TElementAddress = std::uint32_t;

constexpr int kElementTypeShift = 24;
constexpr std::uint32_t kElementIndexMask = 0x00FFFFFF;

constexpr TElementAddress ElementAddress(ElementType type, std::uint32_t index)
{
    return static_cast<std::uint32_t>(type) << kElementTypeShift | (index & kElementIndexMask);
}

enum class ElementStatus : std::uint8_t
{
    Unknown = 0, ///< never read, or no element of this changer
    Full = 1,
    Empty = 2,
    Exception = 3, ///< the further state that byte 2 of the element's descriptor reports
};

// What these two hold is the changer library's business.
using TElementDescriptor = std::array<std::uint8_t, 14>;
using TElementRecord = std::array<std::uint8_t, 16>;

/// Tells that an element's status has changed. `changer` identifies the changer, but is not its interface.
using TChangeCallback = void(DRIVE_REGISTER*)(void* changer, TElementAddress element);

/// Table positions 3 to 24. The 32-bit results are the changer library's own; 0 is success.
class IJukeBox : public IUnknown
{
public:
    using Parent = IUnknown;
    static constexpr TGuid kId = LibraryGuid(0x435F8C84);

    virtual std::int32_t DRIVE_STDCALL InitializeElementStatus() noexcept = 0;
    virtual std::int32_t DRIVE_STDCALL PositionToElement(TElementAddress element) noexcept = 0;
    /// After a move both elements are refreshed.
    virtual std::int32_t DRIVE_STDCALL MoveMedium(TElementAddress source, TElementAddress destination) noexcept = 0;
    virtual std::int32_t DRIVE_STDCALL ReadElementStatus(TElementAddress element,
                                                         TElementDescriptor* descriptor) noexcept = 0;
    /// Asks the changer, and calls the change callback when the status is not the one remembered.
    virtual ElementStatus DRIVE_STDCALL RefreshElement(TElementAddress element) noexcept = 0;
    /// The status as it was last refreshed.
    virtual ElementStatus DRIVE_STDCALL GetElementStatus(TElementAddress element) noexcept = 0;
    /// Stores at most `size` characters and a zero.
    virtual void DRIVE_STDCALL GetElementName(TElementAddress element, char* buffer, std::uint32_t size) noexcept = 0;
    virtual std::int32_t DRIVE_STDCALL GetMagazineCount() noexcept = 0;
    /// This, `GetSlot` and `GetImportExport` yield null for an index outside their count.
    virtual const TElementRecord* DRIVE_STDCALL GetMagazine(std::int32_t index) noexcept = 0;
    virtual std::int32_t DRIVE_STDCALL GetSlotCount() noexcept = 0;
    virtual const TElementRecord* DRIVE_STDCALL GetSlot(std::int32_t index) noexcept = 0;
    virtual std::int32_t DRIVE_STDCALL GetImportExportCount() noexcept = 0;
    virtual const TElementRecord* DRIVE_STDCALL GetImportExport(std::int32_t index) noexcept = 0;
    virtual std::int32_t DRIVE_STDCALL CountRecorders() noexcept = 0;
    virtual Ref<ICDRDevice> DRIVE_STDCALL FirstRecorder() noexcept = 0;
    virtual Ref<ICDRomDevice> DRIVE_STDCALL FirstRecorderAsReader() noexcept = 0;
    virtual Ref<IHardwareList> DRIVE_STDCALL GetDriveList() noexcept = 0;
    virtual const char* DRIVE_STDCALL GetName() noexcept = 0;
    virtual void DRIVE_STDCALL SetChangeCallback(TChangeCallback callback) noexcept = 0;
    virtual void DRIVE_STDCALL GetChangeCallback(TChangeCallback* callback) noexcept = 0;
    virtual std::int32_t DRIVE_REGISTER InitializeMagazineStatus(TElementAddress element) noexcept = 0;
    virtual std::int32_t DRIVE_REGISTER PossibleMove(TElementAddress source, TElementAddress destination) noexcept = 0;

protected:
    ~IJukeBox() = default;
};

} // namespace drive
