#include "platform/system/Module.h"

#include "platform/system/win32/OwnModule.h"

#include <windows.h>

#include <array>

namespace sys {

struct Module::Library
{
    struct Unload
    {
        using pointer = HMODULE;
        void operator()(HMODULE module) const { FreeLibrary(module); }
    };

    std::unique_ptr<HMODULE, Unload> handle;
};

std::optional<Module> Module::load(const std::string& name)
{
    auto library = std::make_shared<Library>();
    library->handle.reset(LoadLibraryA(name.c_str()));
    if (!library->handle)
        return std::nullopt;
    return Module(std::move(library));
}

void* Module::findExport(const char* name) const
{
    return reinterpret_cast<void*>(GetProcAddress(library->handle.get(), name));
}

HMODULE ownModule()
{
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&ownModule), &module);
    return module;
}

std::string ownModulePath()
{
    std::array<char, MAX_PATH> path{};
    return {path.data(), GetModuleFileNameA(ownModule(), path.data(), path.size())};
}

} // namespace sys
