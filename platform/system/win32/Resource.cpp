#include "platform/system/Resource.h"

#include "platform/system/win32/OwnModule.h"

namespace sys {

std::optional<std::string_view> findResource(const char* type, int id)
{
    const HMODULE module = ownModule();
    const HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(id), type);
    const HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    if (!loaded)
        return std::nullopt;
    return std::string_view(static_cast<const char*>(LockResource(loaded)), SizeofResource(module, resource));
}

} // namespace sys
