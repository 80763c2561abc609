#include "drive/config/AppSett.h"

#include "drive/cd/Text.h"
#include "drive/config/StoredValue.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace drive {
namespace {

using sys::RegistryKey;

constexpr sys::RegistryRoot kRootKey = sys::RegistryRoot::CurrentUser;
constexpr std::array kBoolNames{"False", "True"};
constexpr std::size_t kMaxSetMembers = 32;

std::optional<std::size_t> NumberOf(const std::string& name, std::span<const char* const> names)
{
    const auto found = std::ranges::find(names, UpperCase(name), UpperCase);
    return found != names.end() ? std::optional<std::size_t>(found - names.begin()) : std::nullopt;
}

/// An empty item ends the list.
std::uint32_t ParseSet(std::string_view text, std::span<const char* const> names)
{
    std::uint32_t members = 0;
    for (std::string item; !(item = Trim(TakeUpTo(text, ","))).empty();) {
        if (const auto number = NumberOf(item, names))
            members |= 1U << *number;
    }
    return members;
}

std::string FormatSet(std::uint32_t members, std::span<const char* const> names)
{
    std::string text;
    for (std::size_t number = 0; number < names.size(); ++number) {
        if ((members >> number & 1) != 0)
            text.append(text.empty() ? "" : ",").append(names[number]);
    }
    return text;
}

std::string ItemName(std::size_t line)
{
    return "Item" + std::to_string(line);
}

} // namespace

void TAppSettings::Load()
{
    const Key key = OpenKey();
    for (const Property& property : properties)
        property.load(key, property.name);
}

void TAppSettings::Save() const
{
    if (Key key = OpenKey()) {
        for (const Property& property : properties)
            property.save(*key, property.name);
    }
}

void TAppSettings::PublishInteger(const char* name, std::int32_t& field, std::optional<std::int32_t> declaredDefault,
                                  std::int32_t minimum)
{
    Publish(
        name,
        [&field, minimum](const Key& key, const char* value) {
            if (const auto number = ReadStored<std::uint32_t>(key, value))
                field = std::max(static_cast<std::int32_t>(*number), minimum);
        },
        [&field, declaredDefault](RegistryKey& key, const char* value) {
            SaveUnless(field == declaredDefault, key, value, static_cast<std::uint32_t>(field));
        });
}

void TAppSettings::PublishBool(const char* name, bool& field, std::optional<bool> declaredDefault)
{
    PublishEnum(name, field, kBoolNames, declaredDefault);
}

void TAppSettings::PublishSet(const char* name, std::uint32_t& field, Names names,
                              std::optional<std::uint32_t> declaredDefault)
{
    names = names.first(std::min(names.size(), kMaxSetMembers));
    Publish(
        name,
        [&field, names](const Key& key, const char* value) {
            if (const auto text = ReadStored<std::string>(key, value))
                field = ParseSet(*text, names);
        },
        [&field, names, declaredDefault](RegistryKey& key, const char* value) {
            SaveUnless(field == declaredDefault, key, value, FormatSet(field, names));
        });
}

void TAppSettings::PublishFloat(const char* name, double& field)
{
    Publish(
        name,
        [&field](const Key& key, const char* value) {
            const auto bytes = ReadStored<std::vector<std::uint8_t>>(key, value);
            if (bytes && bytes->size() != sizeof field)
                ThrowWrongType(value);
            if (bytes)
                std::memcpy(&field, bytes->data(), sizeof field);
        },
        [&field](RegistryKey& key, const char* value) {
            std::vector<std::uint8_t> bytes(sizeof field);
            std::memcpy(bytes.data(), &field, sizeof field);
            if (field != 0)
                key.write(value, bytes);
        });
}

void TAppSettings::PublishText(const char* name, std::string& field)
{
    Publish(
        name,
        [&field](const Key& key, const char* value) { field = ReadStored<std::string>(key, value).value_or(field); },
        [&field](RegistryKey& key, const char* value) { key.write(value, field); });
}

void TAppSettings::PublishList(const char* name, std::vector<std::string>& field)
{
    const std::string path = keyPath + '\\' + name;
    Publish(
        name,
        [&field, path](const Key&, const char*) {
            const Key lines = RegistryKey::open(kRootKey, path);
            if (lines)
                field.clear();
            while (auto line = ReadStored<std::string>(lines, ItemName(field.size())))
                field.push_back(std::move(*line));
        },
        [&field, path](RegistryKey&, const char*) {
            RegistryKey::removeTree(kRootKey, path);
            Key lines = RegistryKey::create(kRootKey, path);
            for (std::size_t line = 0; lines && line < field.size(); ++line)
                lines->write(ItemName(line), field[line]);
        });
}

TAppSettings::Key TAppSettings::OpenKey() const
{
    return RegistryKey::create(kRootKey, keyPath);
}

void TAppSettings::Publish(const char* name, LoadProperty load, SaveProperty save)
{
    properties.push_back({name, std::move(load), std::move(save)});
}

std::optional<std::size_t> TAppSettings::LoadName(const Key& key, const char* name, Names names)
{
    const auto text = ReadStored<std::string>(key, name);
    return text ? NumberOf(*text, names) : std::nullopt;
}

void TAppSettings::SaveUnless(bool isDefault, RegistryKey& key, const char* name, const sys::RegistryValue& value)
{
    if (isDefault)
        key.removeValue(name);
    else
        key.write(name, value);
}

} // namespace drive
