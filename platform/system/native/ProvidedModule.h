#pragma once

#include <map>
#include <string>

namespace sys {

/// While it lives, Module::load finds a library of this name inside the process. This is how native programs
/// stand in for a Windows DLL.
class ProvidedModule
{
public:
    using Exports = std::map<std::string, void*>;

    ProvidedModule(std::string name, Exports exports);
    ~ProvidedModule();
    ProvidedModule(const ProvidedModule&) = delete;
    ProvidedModule& operator=(const ProvidedModule&) = delete;

private:
    std::string name;
};

} // namespace sys
