#include "reverb/CommonPluginCode/ChunkImage.h"

#include <algorithm>
#include <bit>

namespace reverb {
namespace {

constexpr std::size_t kWordSize = sizeof(std::uint32_t);

std::uint32_t readWord(std::span<const std::byte> bytes, std::size_t offset)
{
    std::uint32_t word = 0;
    for (const std::byte byte : bytes.subspan(offset, kWordSize))
        word = word << 8 | std::to_integer<std::uint32_t>(byte);
    return word;
}

/// Fills an image of zeros from front to back.
class ImageWriter
{
public:
    explicit ImageWriter(std::span<std::byte> image) : rest(image) {}

    void buildHeader(std::uint32_t identifier, std::uint32_t version)
    {
        writeWord(identifier);
        writeWord(version);
        take(sizeof(PresetChunkHeader::reserved));
    }

    void writeText(std::string_view text)
    {
        std::ranges::copy(std::as_bytes(std::span(text.substr(0, kTextFieldSize - 1))), take(kTextFieldSize).begin());
    }

    void writeProgramBlock(const CProgramData& program)
    {
        writeText(program.getName());
        for (const float value : program.getValues())
            writeWord(std::bit_cast<std::uint32_t>(value));
    }

private:
    void writeWord(std::uint32_t word)
    {
        for (std::byte& byte : take(kWordSize)) {
            word = std::rotl(word, 8);
            byte = static_cast<std::byte>(word);
        }
    }

    std::span<std::byte> take(std::size_t size)
    {
        const auto field = rest.first(size);
        rest = rest.subspan(size);
        return field;
    }

    std::span<std::byte> rest;
};

std::optional<PresetChunkHeader> readHeader(std::span<const std::byte> image)
{
    if (image.size() < kShortestImageSize)
        return std::nullopt;
    return PresetChunkHeader{.identifier = readWord(image, offsetof(PresetChunkHeader, identifier)),
                             .version = readWord(image, offsetof(PresetChunkHeader, version))};
}

bool isAcceptedId(const ImageFormat& format, std::uint32_t identifier)
{
    return identifier == format.presetId || identifier == format.secondPresetId;
}

} // namespace

PresetImage buildPresetChunk(const ImageFormat& format, const CProgramData& program)
{
    PresetImage image{};
    ImageWriter writer(image);
    writer.buildHeader(format.presetId, format.version);
    writer.writeProgramBlock(program);
    return image;
}

BankImage buildBankChunk(const ImageFormat& format, const ProgramBank& programs)
{
    BankImage image{};
    ImageWriter writer(image);
    writer.buildHeader(format.bankId, format.version);
    writer.writeText(format.bankIdentity);
    for (const CProgramData& program : programs)
        writer.writeProgramBlock(program);
    return image;
}

std::optional<StoredPreset> parsePresetImage(const ImageFormat& format, std::span<const std::byte> image)
{
    const auto header = readHeader(image);
    if (!header || !isAcceptedId(format, header->identifier))
        return std::nullopt;
    return StoredPreset{image.subspan(sizeof(PresetChunkHeader)), header->version > format.version};
}

std::optional<StoredBank> parseBankImage(const ImageFormat& format, std::span<const std::byte> image)
{
    const auto header = readHeader(image);
    if (!header || header->identifier != format.bankId || header->version > format.version ||
        image.size() > sizeof(BankImage))
        return std::nullopt;

    // A short bank still has all the programs, each with fewer values.
    const auto blocks = image.subspan(kShortestImageSize);
    const std::size_t stride = blocks.size() / kProgramCount;
    StoredBank bank;
    for (std::size_t program = 0; program < bank.size(); ++program)
        bank[program] = blocks.subspan(program * stride, stride);
    return bank;
}

void loadBlock(CProgramData& program, StoredBlock block)
{
    auto name = program.getBlock().name;
    const std::size_t nameSize = std::min(block.size(), name.size());
    std::ranges::copy(block.first(nameSize), std::as_writable_bytes(std::span(name)).begin());
    program.setName({name.data(), name.size()});

    const StoredBlock values = block.subspan(nameSize);
    for (int index = 0; index < kParameterCount && (index + 1) * kWordSize <= values.size(); ++index)
        program.setValue(index, std::bit_cast<float>(readWord(values, index * kWordSize)));
}

} // namespace reverb
