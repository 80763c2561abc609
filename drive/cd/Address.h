#pragma once

#include <cstdint>

namespace drive {

constexpr int kFramesPerSecond = 75;
constexpr int kSecondsPerMinute = 60;
constexpr int kFramesPerMinute = kFramesPerSecond * kSecondsPerMinute;

/// LBA 0 lies two seconds into the program area.
constexpr int kMsfOffset = 2 * kFramesPerSecond;

/// The lead-in's clock counts up to 100:00:00, which is where the program area begins.
constexpr int kLeadInEndFrame = 100 * kFramesPerMinute;

/// A time on the disc. Whether its fields are binary or BCD is told by the function that takes or yields it.
struct Msf
{
    std::uint8_t minute = 0;
    std::uint8_t second = 0;
    std::uint8_t frame = 0;

    bool operator==(const Msf&) const = default;
};

constexpr std::uint8_t BCDToByte(std::uint8_t bcd)
{
    return static_cast<std::uint8_t>((bcd >> 4) * 10 + (bcd & 0x0F));
}

constexpr std::uint8_t ByteToBCD(std::uint8_t value)
{
    return static_cast<std::uint8_t>((value / 10 << 4) + value % 10);
}

/// The last four decimal digits of `value`.
constexpr std::uint16_t WordToBCD(std::uint16_t value)
{
    const auto hundreds = static_cast<std::uint8_t>(value / 100 % 100);
    const auto units = static_cast<std::uint8_t>(value % 100);
    return static_cast<std::uint16_t>(ByteToBCD(hundreds) << 8 | ByteToBCD(units));
}

constexpr Msf ToBCD(Msf binary)
{
    return {ByteToBCD(binary.minute), ByteToBCD(binary.second), ByteToBCD(binary.frame)};
}

constexpr Msf FromBCD(Msf bcd)
{
    return {BCDToByte(bcd.minute), BCDToByte(bcd.second), BCDToByte(bcd.frame)};
}

// Addresses are taken as 64-bit numbers so that no 32-bit value from a host or a drive can overflow. Each field of a
// result keeps its low eight bits, also before 00:00:00, where it is negative.

/// A count of frames as a binary time, without any offset.
constexpr Msf FramesToMSF(std::int64_t frames)
{
    return {static_cast<std::uint8_t>(frames / kFramesPerMinute),
            static_cast<std::uint8_t>(frames / kFramesPerSecond % kSecondsPerMinute),
            static_cast<std::uint8_t>(frames % kFramesPerSecond)};
}

constexpr std::int32_t MSFToFrames(Msf binary)
{
    return binary.minute * kFramesPerMinute + binary.second * kFramesPerSecond + binary.frame;
}

constexpr Msf LBAToMSF(std::int64_t lba)
{
    return FramesToMSF(lba + kMsfOffset);
}

/// The time of `lba` as sector headers and the Q sub-channel carry it.
constexpr Msf LBAToBCDMSF(std::int64_t lba)
{
    return ToBCD(LBAToMSF(lba));
}

constexpr std::int32_t MSFToLBA(Msf binary)
{
    return MSFToFrames(binary) - kMsfOffset;
}

constexpr std::uint8_t LBAToMinute(std::int64_t lba)
{
    return LBAToMSF(lba).minute;
}

constexpr std::uint8_t LBAToSecond(std::int64_t lba)
{
    return LBAToMSF(lba).second;
}

constexpr std::uint8_t LBAToFrame(std::int64_t lba)
{
    return LBAToMSF(lba).frame;
}

} // namespace drive
