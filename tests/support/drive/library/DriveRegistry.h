#pragma once

#include "platform/system/Registry.h"

#include <map>

// The drive library's registry keys, spelled out apart from its own constants.

namespace support {

using RegistryValues = std::map<std::string, sys::RegistryValue>;

/// The full path of a key of the driver database, such as R"(Writer\EXAMPLE_DVD-RW_W200)". The empty path is its top.
std::string databasePath(const std::string& path);

/// A key of the driver database, if it exists.
std::optional<sys::RegistryKey> databaseKey(const std::string& path);

// These create the key if need be.
void storeValues(sys::RegistryRoot root, const std::string& path, const RegistryValues& values);
void storeInDatabase(const std::string& path, const RegistryValues& values = {});
void storeSettings(const RegistryValues& values, const std::string& subkey = {});

/// Removes the library's keys when it is made, so that a test starts as on a new machine.
struct CleanDriveRegistry
{
    CleanDriveRegistry();
};

} // namespace support
