#include "drive/host/DriverFactory.h"

#include "drive/host/ReaderInterface.h"
#include "drive/host/RecorderInterface.h"
#include "drive/writers/CorvaneWriter/CorvaneWriter.h"
#include "drive/writers/JVCWriter/JVCWriter.h"
#include "drive/writers/MMCWriter/MMCWriter.h"
#include "drive/writers/MatsushitaWriter.h"
#include "drive/writers/MitsumiWriter.h"
#include "drive/writers/PhilipsWriter.h"
#include "drive/writers/PioneerWriter.h"
#include "drive/writers/RicohWriter.h"
#include "drive/writers/YamahaWriter.h"

namespace drive {
namespace {

/// Byte 0 of the INQUIRY data of a device that is connected. Some early recorders pose as tape drives.
enum class PeripheralType : std::uint8_t
{
    Sequential = 1,
    WriteOnce = 4,
    CdRom = 5
};

template <class Driver>
std::unique_ptr<TCDRDevice> Create(const DriveIdentity& identity, const TDriverInfo& entry)
{
    return std::make_unique<Driver>(identity, entry);
}

struct WriterDriver
{
    std::int32_t number;
    std::unique_ptr<TCDRDevice> (*create)(const DriveIdentity&, const TDriverInfo&);
};

constexpr auto kWriterDrivers = std::to_array<WriterDriver>({
    {TMMCWriter::kDriverNumber, Create<TMMCWriter>},
    {1, Create<TYamahaWriter>},
    {2, Create<TPhilipsWriter>},
    {3, Create<TMatsushitaWriter>},
    {4, Create<TJVCWriter>},
    {5, Create<TMitsumiWriter>},
    {6, Create<TCorvaneWriter>},
    {7, Create<TRicohWriter>},
    {9, Create<TPioneerWriter>},
    {11, Create<TMMCWriter>},
});

/// Null when the entry names no driver that we have.
std::unique_ptr<TCDRDevice> CreateWriterDriver(const DriveIdentity& identity, const TDriverInfo& entry)
{
    const auto driver = std::ranges::find(kWriterDrivers, entry.ReadInteger(kDriverName, -1), &WriterDriver::number);
    return driver != kWriterDrivers.end() ? driver->create(identity, entry) : nullptr;
}

/// The drive keeps its new entry only if it turns out to be a recorder.
std::unique_ptr<TCDRDevice> ProbeUnknownDrive(const DriveIdentity& identity, const TDriverInfoList& writers)
{
    TDriverInfo entry = writers.AddDriver(identity.Name28());
    auto recorder = TMMCWriter::CreateProbe(identity, entry);
    if (!recorder)
        writers.DeleteDriver(identity.Name28());
    return recorder;
}

/// The reader key that the read probe makes for a drive's vendor and product, such as holds nothing but what it found,
/// serves no drive: neither the one whose findings it keeps, whose values still come from the key that served it
/// before, nor another model whose name it begins. The findings override the drive's values all the same.
std::optional<TDriverInfo> FindReaderDriver(const DriveIdentity& identity)
{
    return TDriverInfoList(kReaderDatabasePath).FindDriver(identity.Name28(), IsProbedValue);
}

} // namespace

Ref<IBlockDevice> CreateDevice(const DriveIdentity& identity)
{
    const PeripheralType type{identity.inquiry[0]};
    if (type != PeripheralType::Sequential && type != PeripheralType::WriteOnce && type != PeripheralType::CdRom)
        return {};

    const std::string name = identity.Name28();
    const TDriverInfoList writers(kWriterDatabasePath);
    std::optional<TDriverInfo> entry = writers.FindDriver(name);
    if (auto recorder = entry ? CreateWriterDriver(identity, *entry) : ProbeUnknownDrive(identity, writers))
        return ExposeRecorder(std::move(recorder));

    if (type == PeripheralType::Sequential)
        return {};
    if (!entry)
        entry = FindReaderDriver(identity);
    return ExposeReader(std::make_unique<TCDRomDevice>(identity, entry ? &*entry : nullptr));
}

} // namespace drive
