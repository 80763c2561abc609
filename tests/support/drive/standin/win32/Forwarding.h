#pragma once

#include <cstdint>

// The inside of a stand-in DLL: each export passes its call on to the function that the program has connected.

#define STAND_IN_EXPORT extern "C" __attribute__((dllexport))

namespace support {

void* connectedFunction(const char* exportName);

template <typename... Arguments>
std::uint32_t forward(const char* exportName, Arguments... arguments)
{
    return reinterpret_cast<std::uint32_t (*)(Arguments...)>(connectedFunction(exportName))(arguments...);
}

} // namespace support
