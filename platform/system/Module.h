#pragma once

#include <memory>
#include <optional>
#include <string>

namespace sys {

/// A library loaded at run time. It is unloaded when the last copy of this object goes.
class Module
{
public:
    /// Loads a library by path, or by bare name along the system's search order.
    static std::optional<Module> load(const std::string& name);

    /// The export of that name as the given pointer type; null when there is none.
    template <class FunctionPointer>
    FunctionPointer find(const char* name) const
    {
        return reinterpret_cast<FunctionPointer>(findExport(name));
    }

private:
    struct Library;
    explicit Module(std::shared_ptr<Library> library) : library(std::move(library)) {}
    void* findExport(const char* name) const;

    std::shared_ptr<Library> library;
};

/// The full path of the DLL, shared object or program that this code is linked into.
std::string ownModulePath();

} // namespace sys
