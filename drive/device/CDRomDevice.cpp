#include "drive/device/CDRomDevice.h"

#include "drive/scsi/FixedText.h"

namespace drive {

TCDRomDevice::TCDRomDevice(const DriveIdentity& identity, const TDriverInfo* entry, Findings findings)
    : TBlockDevice(identity)
{
    // The reader key of the drive's model may be too short to be found, and a writer entry or a longer key is found
    // before it.
    const auto readerKey =
        findings == Findings::UnderReaderKey
            ? TDriverInfoList(kReaderDatabasePath).OpenDriver(TextOf(Record().VendorProduct), identity.Name28())
            : std::nullopt;
    settings = ReaderSettings::From(entry, readerKey ? &*readerKey : nullptr);
    if (!entry)
        return;
    entryKeyPath = entry->KeyPath();
    TestBlockLengthSelect();
}

} // namespace drive
