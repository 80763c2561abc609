#pragma once

#include "tests/drive/writers/VendorWriter/VendorRig.h"

// A disc layout in words, so that a test can state all of it in a few lines.

namespace support {

constexpr std::uint32_t kCodes = drive::kLayoutUpc | drive::kLayoutIsrc;
inline const RegistryValues kReadsCodes = {{"UPCReadSupport", 1U}, {"ISRCReadSupport", 1U}};

// The ends of dialogue lines that give a catalogue number, and the ISRC of a track
constexpr const char* kUpcReply = " < 23: 00 00 00 13 02 @8 80 34 30 30 31 32 33 34 35 36 37 38 39 35\n";
constexpr const char* kIsrcReply = " < 23: 00 00 00 13 03 @8 80 47 42 41 42 43 39 36 30 30 30 30 31\n";

/// Reads the layout, and yields a line for the disc and one for each track.
std::vector<std::string> readLayout(const VendorRig& rig, std::uint32_t flags = 0,
                                    drive::Result expected = drive::Result::Done);

/// The same for a drive that is ready, and then holds this dialogue.
std::vector<std::string> layoutFrom(Maker maker, const std::string& dialogue, std::uint32_t flags = 0,
                                    const RegistryValues& values = {}, drive::Result expected = drive::Result::Done);

} // namespace support
