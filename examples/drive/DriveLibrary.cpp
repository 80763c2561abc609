#include "examples/drive/DriveLibrary.h"

#include <windows.h>

#include <stdexcept>

namespace examples {
namespace {

void freeLibrary(void* module)
{
    FreeLibrary(static_cast<HMODULE>(module));
}

template <class Function>
Function findExport(void* module, const char* name)
{
    const FARPROC address = module ? GetProcAddress(static_cast<HMODULE>(module), name) : nullptr;
    if (!address)
        throw std::runtime_error("the drive library cannot be loaded");
    return reinterpret_cast<Function>(reinterpret_cast<void*>(address));
}

} // namespace

DriveLibrary::DriveLibrary(const std::string& path)
    : module(LoadLibraryA(path.c_str()), freeLibrary),
      done(findExport<drive::TDscDriverDone>(module.get(), "DscDriverDone"))
{
    drive::TDriverInitRecord record;
    const drive::InitResult result = findExport<drive::TDscDriverInit>(module.get(), "DscDriverInit")(&record);

    // Both lists come with a reference that is ours to release, even the one that we do not use.
    const auto changers = drive::Ref<drive::IHardwareList>::Adopt(record.JukeBoxes);
    devices = drive::Ref<drive::IHardwareList>::Adopt(record.Devices);
    if (result != drive::InitResult::Done)
        throw std::runtime_error("DscDriverInit answered " + std::to_string(static_cast<int>(result)));
}

DriveLibrary::~DriveLibrary()
{
    done();
}

std::vector<drive::Ref<drive::ICDRomDevice>> DriveLibrary::drives() const
{
    std::vector<drive::Ref<drive::ICDRomDevice>> all(devices->GetCount());
    for (int index = 0; index < std::ssize(all); ++index)
        all[index] = devices->GetItem(index).As<drive::ICDRomDevice>();
    return all;
}

std::string describeSense(drive::IBlockDevice& device, const drive::TSenseArea& sense)
{
    drive::TSenseText text{.Header = {.Code = drive::RequestCode::DecodeSense}, .Sense = sense.data()};
    device.DeviceRequest(&text.Header);
    return text.KeyText.data() + (text.Found ? std::string(", ") + text.Message.data() : "");
}

void check(drive::IBlockDevice& device, drive::Result result, const std::string& action)
{
    if (result == drive::Result::Done)
        return;
    drive::TSenseArea sense{};
    device.GetLastSense(&sense);
    throw std::runtime_error(action + " answered " + std::to_string(static_cast<int>(result)) + ": " +
                             describeSense(device, sense));
}

} // namespace examples
