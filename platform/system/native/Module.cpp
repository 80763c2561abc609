#include "platform/system/Module.h"

#include "platform/system/native/ProvidedModule.h"

#include <dlfcn.h>

namespace sys {
namespace {

std::map<std::string, ProvidedModule::Exports>& providedModules()
{
    static std::map<std::string, ProvidedModule::Exports> modules;
    return modules;
}

} // namespace

ProvidedModule::ProvidedModule(std::string name, Exports exports) : name(std::move(name))
{
    providedModules()[this->name] = std::move(exports);
}

ProvidedModule::~ProvidedModule()
{
    providedModules().erase(name);
}

struct Module::Library
{
    struct Unload
    {
        void operator()(void* handle) const { dlclose(handle); }
    };

    std::unique_ptr<void, Unload> handle; // null for a provided module
    ProvidedModule::Exports provided;
};

std::optional<Module> Module::load(const std::string& name)
{
    auto library = std::make_shared<Library>();
    if (const auto found = providedModules().find(name); found != providedModules().end()) {
        library->provided = found->second;
    } else {
        library->handle.reset(dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL));
        if (!library->handle)
            return std::nullopt;
    }
    return Module(std::move(library));
}

void* Module::findExport(const char* name) const
{
    if (library->handle)
        return dlsym(library->handle.get(), name);
    const auto found = library->provided.find(name);
    return found == library->provided.end() ? nullptr : found->second;
}

std::string ownModulePath()
{
    Dl_info info{};
    return dladdr(reinterpret_cast<void*>(&ownModulePath), &info) != 0 ? info.dli_fname : "";
}

} // namespace sys
