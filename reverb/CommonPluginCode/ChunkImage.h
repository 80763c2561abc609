#pragma once

// The image that chunks and preset files carry. docs/preset-format.md describes it byte by byte.

#include "reverb/CommonPluginCode/ProgramData.h"

#include <cstdint>
#include <optional>
#include <span>

namespace reverb {

/// What marks an image as one effect's own.
struct ImageFormat
{
    std::uint16_t presetId;
    std::uint16_t secondPresetId; ///< accepted, but never written
    std::uint16_t bankId;
    std::uint32_t version;
    std::string_view bankIdentity;
};

/// The start of both forms of image. Its words are big-endian there.
struct PresetChunkHeader
{
    std::uint32_t identifier;
    std::uint32_t version;
    std::array<std::byte, 256> reserved;
};

/// A name, or a bank's identity text.
inline constexpr std::size_t kTextFieldSize = sizeof(ProgramBlock::name);

/// The header and one text field, without which there is no image.
inline constexpr std::size_t kShortestImageSize = sizeof(PresetChunkHeader) + kTextFieldSize;

using PresetImage = std::array<std::byte, sizeof(PresetChunkHeader) + sizeof(ProgramBlock)>;
using BankImage = std::array<std::byte, kShortestImageSize + kProgramCount * sizeof(ProgramBlock)>;
static_assert(sizeof(PresetImage) == 484 && sizeof(BankImage) == 3808);

PresetImage buildPresetChunk(const ImageFormat& format, const CProgramData& program);
BankImage buildBankChunk(const ImageFormat& format, const ProgramBank& programs);

/// A program inside an image. It may end early.
using StoredBlock = std::span<const std::byte>;

struct StoredPreset
{
    StoredBlock block;
    /// Written by a later version, which may mean something else by it.
    bool isNewer;
};

using StoredBank = std::array<StoredBlock, kProgramCount>;

/// Find the programs in an image from outside. Nothing when the image is to be refused.
std::optional<StoredPreset> parsePresetImage(const ImageFormat& format, std::span<const std::byte> image);
std::optional<StoredBank> parseBankImage(const ImageFormat& format, std::span<const std::byte> image);

/// Overwrites as much of the program as the block holds.
void loadBlock(CProgramData& program, StoredBlock block);

} // namespace reverb
