#include "drive/device/DriveIdentity.h"

#include "drive/cd/Text.h"
#include "drive/scsi/AspiLayer.h"
#include "drive/scsi/FixedText.h"
#include "drive/scsi/Reply.h"

namespace drive {
namespace {

// Where the INQUIRY data has them
constexpr std::size_t kFlagsOffset = 7;
constexpr std::size_t kVendorOffset = 8;
constexpr std::size_t kProductOffset = 16;
constexpr std::size_t kRevisionOffset = 32;

char QueryDriveLetter(ScsiAddress address)
{
    SRB_GetDiskInfo request{.SRB_Cmd = SrbCommand::GetDiskInfo,
                            .SRB_HaId = address.adapter,
                            .SRB_Target = address.target,
                            .SRB_Lun = address.lun};
    try {
        SendToAspiLayer(&request);
    } catch (...) {
        return 0; // a drive is no less usable for having no letter
    }
    const int letter = 'A' + request.SRB_Int13HDriveInfo;
    const bool known = request.SRB_Status == SrbStatus::Complete && letter >= 'C' && letter <= 'Z';
    return known ? static_cast<char>(letter) : '\0';
}

std::string DisplayNameOf(const TDeviceRecord& record)
{
    std::string name = CapitalizeAllCapsName(Trim(TextOf(record.Vendor))) + ' ' + Trim(TextOf(record.Product));
    if (record.DriveLetter != 0)
        name += std::string(" (") + record.DriveLetter + ":)";
    return name;
}

} // namespace

std::string DriveIdentity::Name28() const
{
    std::string name(inquiry.begin() + kVendorOffset, inquiry.end());
    std::ranges::replace(name, '\0', ' ');
    return BlanksToUnderscores(name);
}

std::string DriveIdentity::VendorProduct() const
{
    std::size_t end = kRevisionOffset;
    while (end > kProductOffset && inquiry[end - 1] == ' ')
        --end;
    return Name28().substr(0, end - kVendorOffset);
}

std::optional<DriveIdentity> IdentifyDrive(ScsiAddress address)
{
    DriveIdentity identity{address};
    SRB_ExecSCSICmd request = MakeSrbIn(Cdb6(Op::Inquiry).U8(4, DriveIdentity::kInquirySize), identity.inquiry);
    AddressSrb(request, address);
    SendAndWait(request);
    return Succeeded(request) ? std::optional(identity) : std::nullopt;
}

TDeviceRecord DescribeDrive(const DriveIdentity& identity)
{
    const ReplyView inquiry(identity.inquiry);
    TDeviceRecord record{.Adapter = identity.address.adapter,
                         .Target = identity.address.target,
                         .Lun = identity.address.lun,
                         .DriveLetter = QueryDriveLetter(identity.address),
                         .ReadOnlyDrive = true,
                         .InquiryFlags = inquiry.U8(kFlagsOffset),
                         .DeviceType = inquiry.U8(0)};
    inquiry.CopyTo(kVendorOffset, record.Vendor);
    inquiry.CopyTo(kProductOffset, record.Product);
    inquiry.CopyTo(kRevisionOffset, record.Revision);

    StoreText(record.Id, identity.Name28() + '_' + std::to_string(record.Adapter) + '_' +
                             std::to_string(record.Target) + '_' + std::to_string(record.Lun));
    StoreText(record.VendorProduct, identity.VendorProduct());
    StoreText(record.DisplayName, DisplayNameOf(record));
    return record;
}

} // namespace drive
