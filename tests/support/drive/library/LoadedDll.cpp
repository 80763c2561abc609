#include "platform/system/Module.h"
#include "tests/support/drive/library/DriveLibrary.h"

namespace support {

struct DriveLibrary::Loaded
{
    sys::Module dll = sys::Module::load(DIST_DIR "/tesselhw.dll").value();
};

DriveLibrary::DriveLibrary() : loaded(std::make_unique<Loaded>()) {}
DriveLibrary::~DriveLibrary() = default;

drive::InitResult DriveLibrary::init(drive::TDriverInitRecord* record)
{
    return loaded->dll.find<drive::TDscDriverInit>("DscDriverInit")(record);
}

std::int32_t DriveLibrary::done()
{
    return loaded->dll.find<drive::TDscDriverDone>("DscDriverDone")();
}

} // namespace support
