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

    /// Takes the names of values.
    using NameFilter = bool (*)(std::string_view name);

    /// The entry whose name is the longest beginning of `name28`, of 13 characters or more. Entries that hold nothing
    /// but `findings` are passed over, as `HoldsOnlyFindings` says.
    std::optional<TDriverInfo> FindDriver(std::string_view name28, NameFilter findings = nullptr) const;

    /// The entry named `model` for the drive of `name28`, of whatever length, if it exists.
    std::optional<TDriverInfo> OpenDriver(std::string_view model, std::string_view name28) const;

    /// Whether the entry named `model` holds values in its revisions' keys alone, at least one, and each with a name
    /// that `findings` takes: the shape of an entry that a drive's findings made, and nobody filled.
    bool HoldsOnlyFindings(std::string_view model, NameFilter findings) const;

    // These two concern the entry named by vendor and product.
    TDriverInfo AddDriver(std::string_view name28) const;
    void DeleteDriver(std::string_view name28) const;

private:
    std::string basePath;
};

} // namespace drive
