#pragma once

#include "drive/api/Tesselhw.h"

#include <memory>

namespace support {

/// The drive library as a host has it, from loading to unloading: under Wine the DLL, natively the same code linked in.
class DriveLibrary
{
public:
    /// Throws when the library fails to load.
    DriveLibrary();
    ~DriveLibrary();

    /// The two exports.
    drive::InitResult init(drive::TDriverInitRecord* record);
    std::int32_t done();

    /// Calls DscDriverInit and keeps the two lists that it yields.
    drive::InitResult start(drive::TDriverInitRecord record = {});

    const drive::Ref<drive::IHardwareList>& devices() const { return deviceList; }
    const drive::Ref<drive::IHardwareList>& changers() const { return changerList; }

    /// A drive of the device list; none when it lacks that interface.
    template <class Interface = drive::ICDRomDevice>
    drive::Ref<Interface> device(int index = 0) const
    {
        return deviceList->GetItem(index).template As<Interface>();
    }

private:
    struct Loaded;
    std::unique_ptr<Loaded> loaded;
    drive::Ref<drive::IHardwareList> deviceList;
    drive::Ref<drive::IHardwareList> changerList;
};

inline drive::InitResult DriveLibrary::start(drive::TDriverInitRecord record)
{
    const drive::InitResult result = init(&record);
    deviceList = drive::Ref<drive::IHardwareList>::Adopt(record.Devices);
    changerList = drive::Ref<drive::IHardwareList>::Adopt(record.JukeBoxes);
    return result;
}

} // namespace support
