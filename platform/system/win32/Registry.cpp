#include "platform/system/Registry.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace sys {
namespace {

// A key's name has at most 255 characters and a value's 16383, each of up to two bytes.
constexpr std::size_t kKeyNameCapacity = 512;
constexpr DWORD kValueNameCapacity = 32768;

HKEY rootKey(RegistryRoot root)
{
    switch (root) {
    case RegistryRoot::ClassesRoot:
        return HKEY_CLASSES_ROOT;
    case RegistryRoot::CurrentUser:
        return HKEY_CURRENT_USER;
    case RegistryRoot::LocalMachine:
        break;
    }
    return HKEY_LOCAL_MACHINE;
}

REGSAM rights(RegistryAccess access)
{
    return access == RegistryAccess::Read ? KEY_READ : KEY_READ | KEY_WRITE;
}

RegistryValue decode(DWORD type, std::vector<std::uint8_t> bytes)
{
    if (type == REG_SZ || type == REG_EXPAND_SZ)
        return std::string(bytes.begin(), std::ranges::find(bytes, 0));
    if (std::uint32_t number = 0; type == REG_DWORD && bytes.size() == sizeof number) {
        std::memcpy(&number, bytes.data(), sizeof number);
        return number;
    }
    return bytes;
}

} // namespace

struct RegistryKey::Handle
{
    struct Close
    {
        using pointer = HKEY;
        void operator()(HKEY key) const { RegCloseKey(key); }
    };

    std::unique_ptr<HKEY, Close> key;
};

std::optional<RegistryKey> RegistryKey::open(RegistryRoot root, const std::string& path, RegistryAccess access)
{
    auto handle = std::make_shared<Handle>();
    HKEY key = nullptr;
    if (RegOpenKeyExA(rootKey(root), path.c_str(), 0, rights(access), &key) != ERROR_SUCCESS)
        return std::nullopt;
    handle->key.reset(key);
    return RegistryKey(std::move(handle));
}

std::optional<RegistryKey> RegistryKey::create(RegistryRoot root, const std::string& path, RegistryAccess access)
{
    auto handle = std::make_shared<Handle>();
    HKEY key = nullptr;
    if (RegCreateKeyExA(rootKey(root), path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, rights(access), nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return std::nullopt;
    handle->key.reset(key);
    return RegistryKey(std::move(handle));
}

bool RegistryKey::removeTree(RegistryRoot root, const std::string& path)
{
    // RegDeleteTree would do, but older versions of Windows lack it.
    if (const auto key = open(root, path)) {
        for (const std::string& name : key->subkeyNames())
            removeTree(root, std::string(path).append("\\").append(name));
    }
    return RegDeleteKeyA(rootKey(root), path.c_str()) == ERROR_SUCCESS;
}

std::optional<RegistryValue> RegistryKey::read(const std::string& name) const
{
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (RegQueryValueExA(handle->key.get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;

    // One byte more, for the zero that the system adds to a text stored without one.
    std::vector<std::uint8_t> bytes(++size);
    if (RegQueryValueExA(handle->key.get(), name.c_str(), nullptr, &type, bytes.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    bytes.resize(size);
    return decode(type, std::move(bytes));
}

bool RegistryKey::write(const std::string& name, const RegistryValue& value)
{
    const auto set = [&](DWORD type, const void* data, std::size_t size) {
        return RegSetValueExA(handle->key.get(), name.c_str(), 0, type, static_cast<const BYTE*>(data), size) ==
               ERROR_SUCCESS;
    };
    if (const auto* number = std::get_if<std::uint32_t>(&value))
        return set(REG_DWORD, number, sizeof *number);
    if (const auto* text = std::get_if<std::string>(&value))
        return set(REG_SZ, text->c_str(), text->size() + 1);
    const auto& bytes = std::get<std::vector<std::uint8_t>>(value);
    return set(REG_BINARY, bytes.data(), bytes.size());
}

bool RegistryKey::removeValue(const std::string& name)
{
    return RegDeleteValueA(handle->key.get(), name.c_str()) == ERROR_SUCCESS;
}

std::vector<std::string> RegistryKey::subkeyNames() const
{
    std::vector<std::string> names;
    std::array<char, kKeyNameCapacity> name{};
    while (RegEnumKeyA(handle->key.get(), names.size(), name.data(), name.size()) == ERROR_SUCCESS)
        names.emplace_back(name.data());
    return names;
}

std::vector<std::string> RegistryKey::valueNames() const
{
    std::vector<std::string> names;
    std::string name(kValueNameCapacity, '\0');
    for (DWORD size = name.size(); RegEnumValueA(handle->key.get(), names.size(), name.data(), &size, nullptr, nullptr,
                                                 nullptr, nullptr) == ERROR_SUCCESS;
         size = name.size())
        names.emplace_back(name.data(), size);
    return names;
}

} // namespace sys
