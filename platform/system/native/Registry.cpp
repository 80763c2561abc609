#include "platform/system/Registry.h"

#include "platform/system/native/MemoryRegistry.h"

#include <strings.h>

#include <map>
#include <mutex>
#include <sstream>

namespace sys {
namespace {

struct IgnoringCase
{
    bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};

struct Node
{
    std::map<std::string, RegistryValue, IgnoringCase> values;
    std::map<std::string, std::shared_ptr<Node>, IgnoringCase> subkeys;
};

struct Hive
{
    std::shared_ptr<Node> top = std::make_shared<Node>();
    bool writable = true;
};

std::mutex registryMutex;

std::map<RegistryRoot, Hive>& hives()
{
    static std::map<RegistryRoot, Hive> all;
    return all;
}

enum class IfMissing
{
    Fail,
    Create
};

std::shared_ptr<Node> findNode(RegistryRoot root, const std::string& path, RegistryAccess access, IfMissing ifMissing)
{
    const Hive& hive = hives()[root];
    if (!hive.writable && access == RegistryAccess::ReadWrite)
        return nullptr;

    auto node = hive.top;
    std::istringstream names(path);
    for (std::string name; std::getline(names, name, '\\');) {
        if (!node->subkeys.contains(name)) {
            if (ifMissing == IfMissing::Fail || !hive.writable)
                return nullptr;
            node->subkeys[name] = std::make_shared<Node>();
        }
        node = node->subkeys[name];
    }
    return node;
}

/// The names that a key's map holds, in its order.
template <class Map>
std::vector<std::string> namesIn(const Map& map)
{
    std::vector<std::string> names;
    for (const auto& entry : map)
        names.push_back(entry.first);
    return names;
}

} // namespace

void clearRegistry()
{
    const std::lock_guard lock(registryMutex);
    hives().clear();
}

void denyRegistryWrites(RegistryRoot root)
{
    const std::lock_guard lock(registryMutex);
    hives()[root].writable = false;
}

struct RegistryKey::Handle
{
    std::shared_ptr<Node> node;
    RegistryAccess access;
};

std::optional<RegistryKey> RegistryKey::open(RegistryRoot root, const std::string& path, RegistryAccess access)
{
    const std::lock_guard lock(registryMutex);
    const auto node = findNode(root, path, access, IfMissing::Fail);
    return node ? std::optional(RegistryKey(std::make_shared<Handle>(Handle{node, access}))) : std::nullopt;
}

std::optional<RegistryKey> RegistryKey::create(RegistryRoot root, const std::string& path, RegistryAccess access)
{
    const std::lock_guard lock(registryMutex);
    const auto node = findNode(root, path, access, IfMissing::Create);
    return node ? std::optional(RegistryKey(std::make_shared<Handle>(Handle{node, access}))) : std::nullopt;
}

bool RegistryKey::removeTree(RegistryRoot root, const std::string& path)
{
    const std::lock_guard lock(registryMutex);
    const std::size_t nameStart = path.rfind('\\') + 1;
    const auto parent = findNode(root, path.substr(0, nameStart), RegistryAccess::ReadWrite, IfMissing::Fail);
    return parent && parent->subkeys.erase(path.substr(nameStart)) != 0;
}

std::optional<RegistryValue> RegistryKey::read(const std::string& name) const
{
    const std::lock_guard lock(registryMutex);
    const auto found = handle->node->values.find(name);
    return found == handle->node->values.end() ? std::nullopt : std::optional(found->second);
}

bool RegistryKey::write(const std::string& name, const RegistryValue& value)
{
    const std::lock_guard lock(registryMutex);
    if (handle->access == RegistryAccess::Read)
        return false;
    handle->node->values[name] = value;
    return true;
}

bool RegistryKey::removeValue(const std::string& name)
{
    const std::lock_guard lock(registryMutex);
    return handle->access == RegistryAccess::ReadWrite && handle->node->values.erase(name) != 0;
}

std::vector<std::string> RegistryKey::subkeyNames() const
{
    const std::lock_guard lock(registryMutex);
    return namesIn(handle->node->subkeys);
}

std::vector<std::string> RegistryKey::valueNames() const
{
    const std::lock_guard lock(registryMutex);
    return namesIn(handle->node->values);
}

} // namespace sys
