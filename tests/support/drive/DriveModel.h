#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace support {

/// The write types of the write parameters page. Audio master is a vendor's session at once.
enum class WriteType : std::uint8_t
{
    Incremental = 0,
    TrackAtOnce = 1,
    SessionAtOnce = 2,
    Raw = 3,
    AudioMaster = 8
};

/// What sets one simulated drive apart from another. The defaults are a plain MMC reader.
struct DriveModel
{
    std::string vendor = "EXAMPLE";
    std::string product = "DVD-ROM R100";
    std::string revision = "1.00";
    std::uint8_t deviceType = 5;

    /// Operation codes that the drive does not know although the standard has them.
    std::set<std::uint8_t> missingCommands{};
    /// Whether it knows the vendor commands for audio reading, stream writing and track tables.
    bool hasVendorCommands = false;
    /// Whether mode data carries a block descriptor, whose block length then governs READ(6) and READ(10).
    bool hasBlockDescriptor = false;

    /// Whether formatted Q comes in BCD as on the disc, or converted to binary.
    bool hasBcdSubchannel = true;
    bool hasBcdFullToc = false;
    /// Sector x comes with the sub-channel of sector x minus this.
    int subchannelOffset = 0;
    /// Whether the Q that it delivers carries the CRC of the disc; without it the two bytes read 0.
    bool deliversQCrc = true;
    /// Whether the pause before address 0 can be read.
    bool readsFirstPause = true;

    /// Ascending multiples of single speed, for reading and writing alike.
    std::vector<int> cdSpeeds = {1, 2, 4, 8, 16, 24, 40};
    std::vector<int> dvdSpeeds = {2, 4, 8};

    /// None makes the drive a reader.
    std::set<WriteType> writeTypes{};
    /// The data block types 1 to 3 that it takes.
    std::set<int> rawBlockTypes = {1, 2, 3};
    bool hasUnderrunProtection = true;
    /// The vendor page 0x30, with its switch for underrun protection.
    bool hasUnderrunPage = false;
    bool leavesSessionAtOnceOpen = true;

    /// How many commands find the drive busy after it has begun something in the background.
    int busyPolls = 2;

    bool isRecorder() const { return !writeTypes.empty(); }
};

/// A drive that writes every medium in every standard way.
inline DriveModel recorderModel()
{
    using enum WriteType;
    return {.product = "DVD-RW W200", .writeTypes = {Incremental, TrackAtOnce, SessionAtOnce, Raw}};
}

} // namespace support
