#include "drive/host/DriverFactory.h"

#include "drive/host/ReaderInterface.h"

namespace drive {
namespace {

/// Byte 0 of the INQUIRY data of a device that is connected. Some early recorders pose as tape drives.
enum class PeripheralType : std::uint8_t
{
    Sequential = 1,
    WriteOnce = 4,
    CdRom = 5
};

} // namespace

Ref<IBlockDevice> CreateDevice(const DriveIdentity& identity)
{
    const PeripheralType type{identity.inquiry[0]};
    if (type != PeripheralType::Sequential && type != PeripheralType::WriteOnce && type != PeripheralType::CdRom)
        return {};

    const std::string name = identity.Name28();
    const TDriverInfoList writers(kWriterDatabasePath);
    std::optional<TDriverInfo> entry = writers.FindDriver(name);

    if (type == PeripheralType::Sequential)
        return {};
    if (!entry)
        entry = TDriverInfoList(kReaderDatabasePath).FindDriver(name);
    return ExposeReader(std::make_unique<TCDRomDevice>(identity, entry ? &*entry : nullptr));
}

} // namespace drive
