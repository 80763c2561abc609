#pragma once

#include "drive/scsi/Reply.h"

namespace drive {

/// How much sense data a request asks for.
constexpr std::uint8_t kSenseLength = 14;

enum class SenseKey : std::uint8_t
{
    NoSense = 0,
    RecoveredError = 1,
    NotReady = 2,
    MediumError = 3,
    HardwareError = 4,
    IllegalRequest = 5,
    UnitAttention = 6,
    DataProtect = 7,
    BlankCheck = 8,
    AbortedCommand = 11,
    Miscompare = 14,
};

// Additional sense codes
constexpr std::uint8_t kAscNotReady = 0x04;
constexpr std::uint8_t kAscInsufficientTime = 0x2E;
constexpr std::uint8_t kAscIllegalModeForTrack = 0x64;

// The qualifiers of kAscNotReady
constexpr std::uint8_t kBecomingReady = 0x01;
constexpr std::uint8_t kFormatInProgress = 0x04;
constexpr std::uint8_t kOperationInProgress = 0x07;
constexpr std::uint8_t kLongWriteInProgress = 0x08;

/// Why a command failed. All zero after one that succeeded.
struct Sense
{
    SenseKey key; ///< the whole of byte 2, so with any flag that the drive set above the key
    std::uint8_t asc;
    std::uint8_t ascq;

    static Sense Of(ConstByteSpan senseData)
    {
        const ReplyView data(senseData);
        return {SenseKey{data.U8(2)}, data.U8(12), data.U8(13)};
    }

    SenseKey KeyWithoutFlags() const { return static_cast<SenseKey>(static_cast<std::uint8_t>(key) & 0x0F); }
    bool Is(SenseKey someKey, std::uint8_t someAsc) const { return key == someKey && asc == someAsc; }
    bool operator==(const Sense&) const = default;
};

} // namespace drive
