#pragma once

#include "drive/api/ReaderRecords.h"
#include "drive/scsi/Srb.h"

#include <optional>
#include <string>

namespace drive {

/// Where a drive is, and what it answered to INQUIRY.
struct DriveIdentity
{
    static constexpr std::size_t kInquirySize = 36;

    ScsiAddress address;
    std::array<std::uint8_t, kInquirySize> inquiry{};

    /// Vendor, product and revision, with '_' for every blank and zero. The driver database is keyed by it.
    std::string Name28() const;
    /// The beginning of `Name28` up to the blanks that end the product.
    std::string VendorProduct() const;
};

constexpr ScsiAddress AddressOf(const TDeviceRecord& record)
{
    return {record.Adapter, record.Target, record.Lun};
}

/// Sends INQUIRY to an address that has no device object yet.
std::optional<DriveIdentity> IdentifyDrive(ScsiAddress address);

/// The record of a reader with this identity. The ASPI layer is asked for its drive letter.
TDeviceRecord DescribeDrive(const DriveIdentity& identity);

} // namespace drive
