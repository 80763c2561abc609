#include "drive/host/Library.h"
#include "platform/system/native/ProvidedResource.h"
#include "tests/support/drive/library/DriveLibrary.h"

#include <fstream>
#include <sstream>

namespace support {
namespace {

sys::ProvidedResource senseTexts(int id, const std::string& file)
{
    std::ostringstream bytes;
    bytes << std::ifstream(RESOURCE_DIR "/" + file, std::ios::binary).rdbuf();
    return {"TEXT", id, bytes.str()};
}

} // namespace

struct DriveLibrary::Loaded
{
    sys::ProvidedResource general = senseTexts(1000, "GeneralErrors.txt");
    sys::ProvidedResource media = senseTexts(1001, "MediaErrors.txt");
    sys::ProvidedResource writing = senseTexts(1002, "WritingErrors.txt");
    drive::Library library;
};

DriveLibrary::DriveLibrary() : loaded(std::make_unique<Loaded>()) {}
DriveLibrary::~DriveLibrary() = default;

drive::InitResult DriveLibrary::init(drive::TDriverInitRecord* record)
{
    return loaded->library.Init(record);
}

std::int32_t DriveLibrary::done()
{
    loaded->library.Done();
    return 0;
}

} // namespace support
