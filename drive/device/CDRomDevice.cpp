#include "drive/device/CDRomDevice.h"

namespace drive {

TCDRomDevice::TCDRomDevice(const DriveIdentity& identity, const TDriverInfo* entry) : TBlockDevice(identity)
{
    if (!entry)
        return;
    settings = ReaderSettings::From(*entry);
    entryKeyPath = entry->KeyPath();
    TestBlockLengthSelect();
}

} // namespace drive
