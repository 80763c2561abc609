#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace sys {

enum class RegistryRoot
{
    ClassesRoot,
    CurrentUser,
    LocalMachine
};
enum class RegistryAccess
{
    Read,
    ReadWrite
};

/// A REG_DWORD, a text (REG_SZ or REG_EXPAND_SZ, up to its first zero, whether or not one was stored), or the bytes of
/// any other type. Bytes are written as REG_BINARY.
using RegistryValue = std::variant<std::uint32_t, std::string, std::vector<std::uint8_t>>;

/// An open registry key, closed when the last copy of this object goes. Names and paths ignore letter case, and the
/// empty name is the key's default value. The native build keeps its registry in memory.
class RegistryKey
{
public:
    static std::optional<RegistryKey> open(RegistryRoot root, const std::string& path,
                                           RegistryAccess access = RegistryAccess::Read);

    /// Opens a key, creating it and its parents when they are missing.
    static std::optional<RegistryKey> create(RegistryRoot root, const std::string& path,
                                             RegistryAccess access = RegistryAccess::ReadWrite);

    /// Deletes a key with everything below it.
    static bool removeTree(RegistryRoot root, const std::string& path);

    std::optional<RegistryValue> read(const std::string& name) const;

    /// The value, unless it is missing or of another type.
    template <class Type>
    std::optional<Type> readAs(const std::string& name) const
    {
        const auto value = read(name);
        const Type* typed = value ? std::get_if<Type>(&*value) : nullptr;
        return typed ? std::optional(*typed) : std::nullopt;
    }

    bool write(const std::string& name, const RegistryValue& value);
    bool removeValue(const std::string& name);

    /// In the registry's own order.
    std::vector<std::string> subkeyNames() const;
    std::vector<std::string> valueNames() const;

private:
    struct Handle;
    explicit RegistryKey(std::shared_ptr<Handle> handle) : handle(std::move(handle)) {}

    std::shared_ptr<Handle> handle;
};

} // namespace sys
