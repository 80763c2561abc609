#pragma once

#include "platform/system/Registry.h"

#include <string_view>

// What is known about each drive model lives in the registry, one key for each model and below it perhaps one for each
// firmware revision. A drive is looked up by its 28-character name: vendor, product and revision as INQUIRY gives
// them, with '_' for every blank and zero.

namespace drive {

constexpr sys::RegistryRoot kDatabaseRoot = sys::RegistryRoot::LocalMachine;
constexpr const char* kDatabasePath = R"(Software\Tessel\Brenlow)";
constexpr const char* kWriterDatabasePath = R"(Software\Tessel\Brenlow\Writer)";
constexpr const char* kReaderDatabasePath = R"(Software\Tessel\Brenlow\Reader)";

/// The value of a writer entry that names its recorder driver.
constexpr const char* kDriverName = "Driver";

/// The path of the key below `parent` that is named by a drive's own text. A backslash in it would name another key,
/// and becomes '_'.
std::string SubkeyPath(std::string_view parent, std::string_view driveText);

/// One entry of the database. A key that cannot be opened holds no values and takes none.
class TDriverInfo
{
public:
    /// Opens the key, creating it when it is missing.
    explicit TDriverInfo(std::string keyPath, std::string revision = {});

    const std::string& KeyPath() const { return keyPath; }

    /// The value of the highest revision that holds it and is not above the drive's, else the entry's own, else
    /// `fallback`. Throws when the value is not a number.
    std::int32_t ReadInteger(const std::string& name, std::int32_t fallback) const;
    bool ReadBool(const std::string& name, bool fallback) const;

    // These three concern the entry's own key.
    bool ValueExists(const std::string& name) const;
    void WriteInteger(const std::string& name, std::int32_t value);
    void WriteBool(const std::string& name, bool value);

private:
    std::string keyPath;
    std::string revision;
    std::optional<sys::RegistryKey> key;
};

/// The writer or the reader database.
class TDriverInfoList
{
public:
    explicit TDriverInfoList(std::string basePath) : basePath(std::move(basePath)) {}

    /// The entry whose name is the longest beginning of `name28`, of 13 characters or more, leaving out the one named
    /// `passOver` if that is not empty.
    std::optional<TDriverInfo> FindDriver(std::string_view name28, std::string_view passOver = {}) const;

    /// The entry named `model` for the drive of `name28`, of whatever length, if it exists.
    std::optional<TDriverInfo> OpenDriver(std::string_view model, std::string_view name28) const;

    /// Whether every value that the entry named `model` holds, in its own key and in its revisions', has a name that
    /// `accepted` takes. An entry that does not exist holds none.
    bool HoldsOnly(std::string_view model, bool (*accepted)(std::string_view name)) const;

    // These two concern the entry named by vendor and product.
    TDriverInfo AddDriver(std::string_view name28) const;
    void DeleteDriver(std::string_view name28) const;

private:
    std::string basePath;
};

} // namespace drive
