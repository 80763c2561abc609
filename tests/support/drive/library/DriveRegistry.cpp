#include "tests/support/drive/library/DriveRegistry.h"

namespace support {
namespace {

using sys::RegistryKey;
using sys::RegistryRoot;

std::string below(const std::string& parent, const std::string& path)
{
    return path.empty() ? parent : parent + '\\' + path;
}

} // namespace

std::string databasePath(const std::string& path)
{
    return below(R"(Software\Tessel\Brenlow)", path);
}

std::optional<RegistryKey> databaseKey(const std::string& path)
{
    return RegistryKey::open(RegistryRoot::LocalMachine, databasePath(path));
}

void storeValues(RegistryRoot root, const std::string& path, const RegistryValues& values)
{
    RegistryKey key = RegistryKey::create(root, path).value();
    for (const auto& [name, value] : values)
        key.write(name, value);
}

void storeInDatabase(const std::string& path, const RegistryValues& values)
{
    storeValues(RegistryRoot::LocalMachine, databasePath(path), values);
}

void storeSettings(const RegistryValues& values, const std::string& subkey)
{
    storeValues(RegistryRoot::CurrentUser, below(R"(Software\Tessel\Pyxwell\7.0)", subkey), values);
}

CleanDriveRegistry::CleanDriveRegistry()
{
    RegistryKey::removeTree(RegistryRoot::LocalMachine, R"(Software\Tessel)");
    RegistryKey::removeTree(RegistryRoot::CurrentUser, R"(Software\Tessel)");
}

} // namespace support
