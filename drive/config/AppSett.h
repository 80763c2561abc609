#pragma once

#include "platform/system/Registry.h"

#include <functional>
#include <limits>
#include <span>

namespace drive {

/// Settings kept in one key of the user's registry, a value for each property that the derived class publishes. A
/// property with a declared default is not stored while it has that value.
class TAppSettings
{
public:
    TAppSettings(const TAppSettings&) = delete;
    TAppSettings& operator=(const TAppSettings&) = delete;

    /// Reads the properties that have a value, and leaves the others. Throws when a value is of the wrong type.
    void Load();
    void Save() const;

protected:
    /// The names of an enumeration's values, or of a set's members, by number.
    using Names = std::span<const char* const>;

    explicit TAppSettings(std::string keyPath) : keyPath(std::move(keyPath)) {}
    ~TAppSettings() = default;

    /// A number. One below `minimum` loads as that.
    void PublishInteger(const char* name, std::int32_t& field, std::optional<std::int32_t> declaredDefault = {},
                        std::int32_t minimum = std::numeric_limits<std::int32_t>::min());

    /// The name of the value. An unknown name changes nothing.
    template <class Enum>
    void PublishEnum(const char* name, Enum& field, Names names, std::optional<Enum> declaredDefault = {})
    {
        Publish(
            name,
            [&field, names](const Key& key, const char* value) {
                if (const auto number = LoadName(key, value, names))
                    field = static_cast<Enum>(*number);
            },
            [&field, names, declaredDefault](sys::RegistryKey& key, const char* value) {
                SaveUnless(field == declaredDefault, key, value, names[static_cast<std::size_t>(field)]);
            });
    }

    /// "False" or "True".
    void PublishBool(const char* name, bool& field, std::optional<bool> declaredDefault = {});

    /// The names of the members, separated by commas.
    void PublishSet(const char* name, std::uint32_t& field, Names names,
                    std::optional<std::uint32_t> declaredDefault = {});

    /// Eight bytes, which are not written for 0.
    void PublishFloat(const char* name, double& field);

    void PublishText(const char* name, std::string& field);

    /// A subkey with the values "Item0", "Item1" and so on.
    void PublishList(const char* name, std::vector<std::string>& field);

private:
    using Key = std::optional<sys::RegistryKey>;
    using LoadProperty = std::function<void(const Key&, const char* name)>;
    using SaveProperty = std::function<void(sys::RegistryKey&, const char* name)>;

    struct Property
    {
        const char* name;
        LoadProperty load;
        SaveProperty save;
    };

    /// Creates the key when it is missing.
    Key OpenKey() const;

    void Publish(const char* name, LoadProperty load, SaveProperty save);
    static std::optional<std::size_t> LoadName(const Key& key, const char* name, Names names);
    static void SaveUnless(bool isDefault, sys::RegistryKey& key, const char* name, const sys::RegistryValue& value);

    std::string keyPath;
    std::vector<Property> properties;
};

} // namespace drive
