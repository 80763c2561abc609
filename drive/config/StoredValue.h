#pragma once

#include "platform/system/Registry.h"

#include <stdexcept>

namespace drive {

[[noreturn]] inline void ThrowWrongType(const std::string& name)
{
    throw std::runtime_error("the registry value " + name + " is of the wrong type");
}

/// A value of a key that may not have opened; none when it is missing. Unlike a missing value, one of another type is
/// an error in the configuration, and throws.
template <class Type>
std::optional<Type> ReadStored(const std::optional<sys::RegistryKey>& key, const std::string& name)
{
    auto value = key ? key->read(name) : std::nullopt;
    if (!value)
        return std::nullopt;
    if (!std::holds_alternative<Type>(*value))
        ThrowWrongType(name);
    return std::get<Type>(std::move(*value));
}

} // namespace drive
