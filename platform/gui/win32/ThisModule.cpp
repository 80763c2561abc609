#include "platform/gui/win32/ThisModule.h"

namespace gui {
namespace {

HMODULE findOwnModule(DWORD flags)
{
    static const char kAddressInModule = 0;
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | flags, &kAddressInModule, &module);
    return module;
}

} // namespace

HMODULE thisModule()
{
    return findOwnModule(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT);
}

void pinThisModule()
{
    findOwnModule(GET_MODULE_HANDLE_EX_FLAG_PIN);
}

} // namespace gui
