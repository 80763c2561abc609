#include "platform/system/Resource.h"

#include "platform/system/native/ProvidedResource.h"

#include <map>

namespace sys {
namespace {

std::map<std::pair<std::string, int>, std::string>& providedResources()
{
    static std::map<std::pair<std::string, int>, std::string> resources;
    return resources;
}

} // namespace

ProvidedResource::ProvidedResource(const std::string& type, int id, std::string bytes) : name(type, id)
{
    providedResources()[name] = std::move(bytes);
}

ProvidedResource::~ProvidedResource()
{
    providedResources().erase(name);
}

std::optional<std::string_view> findResource(const char* type, int id)
{
    const auto found = providedResources().find({type, id});
    if (found == providedResources().end())
        return std::nullopt;
    return found->second;
}

} // namespace sys
