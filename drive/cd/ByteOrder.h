#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

namespace drive {

constexpr std::uint16_t SwapWord(std::uint16_t value)
{
    return static_cast<std::uint16_t>(value << 8 | value >> 8);
}

constexpr std::uint32_t SwapDWord(std::uint32_t value)
{
    return std::uint32_t{SwapWord(static_cast<std::uint16_t>(value))} << 16 |
           SwapWord(static_cast<std::uint16_t>(value >> 16));
}

/// Exchanges the two bytes of every 16-bit sample in place. An odd last byte stays.
constexpr void SwapWordBuffer(std::span<std::uint8_t> samples)
{
    for (std::size_t i = 1; i < samples.size(); i += 2)
        std::swap(samples[i - 1], samples[i]);
}

} // namespace drive
