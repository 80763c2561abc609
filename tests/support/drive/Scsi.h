#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The SCSI vocabulary of the simulated devices. It is taken from the standards and on purpose shares nothing with the
// library under test, so that a wrong number there is not wrong here too.

namespace support {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

/// The bytes of a text such as "2A 00 00 10". Blanks are optional.
Bytes fromHex(std::string_view text);

/// Big-endian fields of one to four bytes. Both throw when the field lies outside `bytes`.
std::uint32_t readField(ByteView bytes, std::size_t offset, std::size_t width);
void writeField(std::span<std::uint8_t> bytes, std::size_t offset, std::size_t width, std::int64_t value);

void writeText(std::span<std::uint8_t> bytes, std::size_t offset, std::string_view text);
void append(Bytes& bytes, ByteView more);

struct Sense
{
    std::uint8_t key = 0;
    std::uint8_t asc = 0;
    std::uint8_t ascq = 0;

    bool operator==(const Sense&) const = default;

    /// The 18 bytes of fixed-format sense data.
    Bytes data() const;
};

namespace sense {
constexpr Sense kBecomingReady{0x2, 0x04, 0x01};
constexpr Sense kFormatInProgress{0x2, 0x04, 0x04};
constexpr Sense kOperationInProgress{0x2, 0x04, 0x07};
constexpr Sense kLongWriteInProgress{0x2, 0x04, 0x08};
constexpr Sense kMediumNotPresent{0x2, 0x3A, 0x00};
constexpr Sense kWriteError{0x3, 0x0C, 0x00};
constexpr Sense kUnrecoveredReadError{0x3, 0x11, 0x00};
constexpr Sense kUncorrectableError{0x3, 0x11, 0x05};
constexpr Sense kInternalFailure{0x4, 0x44, 0x00};
constexpr Sense kParameterListLengthError{0x5, 0x1A, 0x00};
constexpr Sense kInvalidOpcode{0x5, 0x20, 0x00};
constexpr Sense kAddressOutOfRange{0x5, 0x21, 0x00};
constexpr Sense kInvalidElementAddress{0x5, 0x21, 0x01};
constexpr Sense kInvalidAddressForWrite{0x5, 0x21, 0x02};
constexpr Sense kInvalidFieldInCdb{0x5, 0x24, 0x00};
constexpr Sense kInvalidFieldInParameters{0x5, 0x26, 0x00};
constexpr Sense kCommandSequenceError{0x5, 0x2C, 0x00};
constexpr Sense kIncompatibleMedium{0x5, 0x30, 0x00};
constexpr Sense kCannotWriteMedium{0x5, 0x30, 0x05};
constexpr Sense kMediumNotFormatted{0x5, 0x30, 0x10};
constexpr Sense kDestinationFull{0x5, 0x3B, 0x0D};
constexpr Sense kSourceEmpty{0x5, 0x3B, 0x0E};
constexpr Sense kRemovalPrevented{0x5, 0x53, 0x02};
constexpr Sense kIllegalModeForTrack{0x5, 0x64, 0x00};
constexpr Sense kIncompleteTrackInSession{0x5, 0x72, 0x03};
constexpr Sense kMediumMayHaveChanged{0x6, 0x28, 0x00};
/// The direction or the length of the transfer is not what the command says.
constexpr Sense kDataPhaseError{0xB, 0x4B, 0x00};
} // namespace sense

namespace op {
constexpr std::uint8_t kTestUnitReady = 0x00;
constexpr std::uint8_t kRezero = 0x01;
constexpr std::uint8_t kRequestSense = 0x03;
constexpr std::uint8_t kFormatUnit = 0x04;
constexpr std::uint8_t kInitializeElementStatus = 0x07;
constexpr std::uint8_t kRead6 = 0x08;
constexpr std::uint8_t kInquiry = 0x12;
constexpr std::uint8_t kModeSelect6 = 0x15;
constexpr std::uint8_t kModeSense6 = 0x1A;
constexpr std::uint8_t kStartStopUnit = 0x1B;
constexpr std::uint8_t kPreventAllowRemoval = 0x1E;
constexpr std::uint8_t kReadFormatCapacities = 0x23;
constexpr std::uint8_t kReadCapacity = 0x25;
constexpr std::uint8_t kRead10 = 0x28;
constexpr std::uint8_t kWrite10 = 0x2A;
constexpr std::uint8_t kSeek = 0x2B;
constexpr std::uint8_t kPositionToElement = 0x2B;
constexpr std::uint8_t kSynchronizeCache = 0x35;
constexpr std::uint8_t kReadSubchannel = 0x42;
constexpr std::uint8_t kReadToc = 0x43;
constexpr std::uint8_t kReadHeader = 0x44;
constexpr std::uint8_t kPlayAudio10 = 0x45;
constexpr std::uint8_t kGetConfiguration = 0x46;
constexpr std::uint8_t kPlayAudioMsf = 0x47;
constexpr std::uint8_t kPauseResume = 0x4B;
constexpr std::uint8_t kReadDiscInformation = 0x51;
constexpr std::uint8_t kReadTrackInformation = 0x52;
constexpr std::uint8_t kReserveTrack = 0x53;
constexpr std::uint8_t kModeSelect10 = 0x55;
constexpr std::uint8_t kRepairTrack = 0x58;
constexpr std::uint8_t kModeSense10 = 0x5A;
constexpr std::uint8_t kCloseTrackSession = 0x5B;
constexpr std::uint8_t kReadBufferCapacity = 0x5C;
constexpr std::uint8_t kSendCueSheet = 0x5D;
constexpr std::uint8_t kBlank = 0xA1;
constexpr std::uint8_t kPlayAudio12 = 0xA5;
constexpr std::uint8_t kMoveMedium = 0xA5;
constexpr std::uint8_t kWrite12 = 0xAA;
constexpr std::uint8_t kGetPerformance = 0xAC;
constexpr std::uint8_t kReadDiscStructure = 0xAD;
constexpr std::uint8_t kSetStreaming = 0xB6;
constexpr std::uint8_t kReadElementStatus = 0xB8;
constexpr std::uint8_t kSetCdSpeed = 0xBB;
constexpr std::uint8_t kReadCd = 0xBE;
constexpr std::uint8_t kSendDiscStructure = 0xBF;

// Vendor commands of drives older than MMC.
constexpr std::uint8_t kReadAudioD4 = 0xD4;
constexpr std::uint8_t kReadAudioD8 = 0xD8;
constexpr std::uint8_t kWriteStream = 0xE1;
constexpr std::uint8_t kSendTrackTable = 0xED;
constexpr std::uint8_t kReadLeadLengths = 0xEE;
} // namespace op

/// Thrown while a command is served, to end it with CHECK CONDITION.
struct Refusal
{
    Sense sense;
};

inline void require(bool condition, Sense otherwise)
{
    if (!condition)
        throw Refusal{otherwise};
}

enum class Direction
{
    None,
    In,
    Out
};

/// One command as it reaches a target, with the initiator's buffer.
struct Command
{
    ByteView cdb;
    Direction direction = Direction::None;
    std::span<std::uint8_t> data{};

    std::uint8_t opcode() const { return cdb.front(); }
    std::uint32_t field(std::size_t offset, std::size_t width) const { return readField(cdb, offset, width); }
    std::int32_t address() const { return static_cast<std::int32_t>(field(2, 4)); }

    /// Hands the initiator as much of `reply` as its buffer takes.
    void answer(ByteView reply) const;
};

/// The 36 bytes of standard INQUIRY data.
Bytes inquiryData(std::uint8_t deviceType, std::string_view vendor, std::string_view product,
                  std::string_view revision);

} // namespace support
