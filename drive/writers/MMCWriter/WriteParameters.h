#pragma once

#include "drive/device/BlockDevice.h"

namespace drive {

enum class WriteType : std::uint8_t
{
    Packet = 0,
    TrackAtOnce = 1,
    SessionAtOnce = 2,
    Raw = 3,
    AudioMaster = 8, ///< a vendor's variant of session at once
};

// The options that share a byte with the write type
constexpr std::uint8_t kOptionTestWrite = 0x10;
constexpr std::uint8_t kOptionLinkSizeValid = 0x20;
constexpr std::uint8_t kOptionUnderrunProtection = 0x40;

/// The bits beside the track mode that allow a next session.
constexpr std::uint8_t kMultiSession = 0xC0;

// Track modes
constexpr std::uint8_t kTrackModeData = 4;
constexpr std::uint8_t kTrackModeIncrementalData = 5;

enum class DataBlockType : std::uint8_t
{
    Raw = 0,
    RawWithPQ = 1,
    RawWithPackedPW = 2,
    RawWithPW = 3,
    Mode1 = 8,
    Mode2 = 9,
    Form1 = 10,
    Form1WithSubheader = 11,
    Form2 = 12,
    Mixed = 13,
};

/// The write parameters page on its way from a drive and back to it. What is not set stays as the drive had it.
class WriteParameters
{
public:
    static std::optional<WriteParameters> Sense(TBlockDevice& device);

    /// Only where the drive keeps a block descriptor.
    WriteParameters& BlockLength(std::size_t length);

    WriteParameters& Method(WriteType type, std::uint8_t options);
    /// Sets or clears the test bit alone, which a drive keeps from the last page that it took.
    WriteParameters& TestWrite(bool test);
    WriteParameters& TrackMode(std::uint8_t mode, bool multiSession);
    WriteParameters& MultiSession(bool allowed);
    WriteParameters& BlockType(DataBlockType type);
    WriteParameters& LinkSize(std::uint8_t sectors);
    WriteParameters& DiscType(std::uint8_t discType);
    WriteParameters& Pause(std::uint16_t sectors);

    // Null withdraws the code that the drive still holds from an earlier track or disc.
    WriteParameters& Upc(const char* code);
    WriteParameters& Isrc(const char* code);

    bool Select();

    /// Sends the page a second time, without underrun protection, when the drive refuses it.
    bool SelectWithFallback();

private:
    WriteParameters(TBlockDevice& device, const ModePage& page) : device(&device), page(page) {}

    WriteParameters& Set(std::size_t at, std::uint8_t value);
    WriteParameters& SetCode(std::size_t at, const char* code, std::size_t length);

    TBlockDevice* device;
    ModePage page;
};

} // namespace drive
