#pragma once

#include <string>
#include <utility>

namespace sys {

/// While it lives, findResource finds these bytes. This is how native programs, which have no resources, get them.
class ProvidedResource
{
public:
    ProvidedResource(const std::string& type, int id, std::string bytes);
    ~ProvidedResource();
    ProvidedResource(const ProvidedResource&) = delete;
    ProvidedResource& operator=(const ProvidedResource&) = delete;

private:
    std::pair<std::string, int> name;
};

} // namespace sys
