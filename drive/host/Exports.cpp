#include "drive/device/Boundary.h"
#include "drive/host/Library.h"

#include <windows.h>

namespace {

std::optional<drive::Library> library;

} // namespace

extern "C" {

drive::InitResult DRIVE_REGISTER DscDriverInit(drive::TDriverInitRecord* record)
{
    return library->Init(record);
}

std::int32_t DscDriverDone()
{
    library->Done();
    return 0;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH)
        return drive::Performed([] { library.emplace(); }) == drive::Result::Done;
    if (reason == DLL_PROCESS_DETACH)
        library.reset();
    return TRUE;
}

} // extern "C"
