#include "platform/system/Module.h"

#include "platform/system/win32/OwnModule.h"

#include <windows.h>

#include <array>

namespace sys {
namespace {

HMODULE findOwnModule(DWORD flags)
{
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | flags, reinterpret_cast<LPCSTR>(&findOwnModule),
                       &module);
    return module;
}

} // namespace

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
    return findOwnModule(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT);
}

void pinOwnModule()
{
    findOwnModule(GET_MODULE_HANDLE_EX_FLAG_PIN);
}

std::string ownModulePath()
{
    std::array<char, MAX_PATH> path{};
    return {path.data(), GetModuleFileNameA(ownModule(), path.data(), path.size())};
}

} // namespace sys
