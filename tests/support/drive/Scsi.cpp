#include "tests/support/drive/Scsi.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace support {
namespace {

void checkBounds(ByteView bytes, std::size_t offset, std::size_t width)
{
    if (offset + width > bytes.size())
        throw std::out_of_range("field outside its record");
}

} // namespace

Bytes fromHex(std::string_view text)
{
    std::string digits(text);
    std::erase(digits, ' ');
    Bytes bytes;
    for (std::size_t at = 0; at < digits.size(); at += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(at, 2), nullptr, 16)));
    return bytes;
}

std::uint32_t readField(ByteView bytes, std::size_t offset, std::size_t width)
{
    checkBounds(bytes, offset, width);
    std::uint32_t value = 0;
    for (const std::uint8_t byte : bytes.subspan(offset, width))
        value = value << 8 | byte;
    return value;
}

void writeField(std::span<std::uint8_t> bytes, std::size_t offset, std::size_t width, std::int64_t value)
{
    checkBounds(bytes, offset, width);
    for (std::size_t i = width; i-- > 0; value >>= 8)
        bytes[offset + i] = static_cast<std::uint8_t>(value);
}

void writeText(std::span<std::uint8_t> bytes, std::size_t offset, std::string_view text)
{
    checkBounds(bytes, offset, text.size());
    std::ranges::copy(text, bytes.subspan(offset).begin());
}

void append(Bytes& bytes, ByteView more)
{
    bytes.insert(bytes.end(), more.begin(), more.end());
}

Bytes Sense::data() const
{
    return {0x70, 0, key, 0, 0, 0, 0, 10, 0, 0, 0, 0, asc, ascq, 0, 0, 0, 0};
}

void Command::answer(ByteView reply) const
{
    std::ranges::copy(reply.first(std::min(reply.size(), data.size())), data.begin());
}

Bytes inquiryData(std::uint8_t deviceType, std::string_view vendor, std::string_view product, std::string_view revision)
{
    Bytes reply = {deviceType, 0x80, 0x02, 0x02, 31, 0, 0, 0x10};
    reply.resize(36, ' ');
    writeText(reply, 8, vendor.substr(0, 8));
    writeText(reply, 16, product.substr(0, 16));
    writeText(reply, 32, revision.substr(0, 4));
    return reply;
}

} // namespace support
