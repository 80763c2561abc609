#include "drive/device/CDRomDevice.h"

namespace drive {
namespace {

enum class SubChannelFormat : std::uint8_t
{
    Position = 1,
    Catalogue = 2,
    Isrc = 3
};

// The formats of READ TOC. Older drives take the full TOC's in the top bits of the control byte.
constexpr std::uint8_t kAtipFormat = 4;
constexpr std::uint8_t kCdTextFormat = 5;
constexpr std::uint8_t kFullTocControl = 0x80;

Cdb ReadSubChannel(SubChannelFormat format, std::uint8_t size)
{
    constexpr std::uint8_t kSubQ = 0x40;
    return Cdb10(Op::ReadSubChannel).U8(2, kSubQ).U8(3, static_cast<std::uint8_t>(format)).U8(8, size);
}

/// Reads the catalogue number or an ISRC, and stores it if the disc has one.
bool ReadCode(TBlockDevice& device, SubChannelFormat format, std::uint8_t track, std::span<char> code)
{
    constexpr std::uint8_t kSize = 48;
    const auto reply = device.Receive(ReadSubChannel(format, kSize).U8(6, track), kSize);
    if (!reply || SubChannelFormat{reply->U8(4)} != format || !reply->Bit(8, 7))
        return false;
    reply->CopyTo(9, code);
    return true;
}

} // namespace

std::int32_t FindFormatCapacity(const Reply& capacities, std::uint8_t formatType)
{
    constexpr int kFirst = 12;
    constexpr int kSize = 8;
    constexpr int kMostExamined = 7;
    const int count = std::min(capacities.U8(3) / kSize, kMostExamined);
    for (const ReplyView descriptor : capacities.View().Descriptors(kFirst, kSize, kFirst + count * kSize)) {
        if (descriptor.U8(4) >> 2 == formatType)
            return descriptor.Be32(0);
    }
    return 0;
}

std::vector<ReplyView> FullTocDescriptors(const Reply& fullToc)
{
    return fullToc.View().Descriptors(4, 11, fullToc.Be16(0) - 2);
}

bool TCDRomDevice::ReadTOC(std::span<std::uint8_t, kTocSize> toc)
{
    return ReceiveInto(Cdb10(Op::ReadToc).Be16(7, toc.size()), toc);
}

std::optional<Reply> TCDRomDevice::ReadFullTOC(std::uint16_t size)
{
    return Receive(Cdb10(Op::ReadToc).Be16(7, size).U8(9, kFullTocControl), size);
}

bool TCDRomDevice::ReadCDTextTOC(ByteSpan buffer)
{
    const ByteSpan asked = buffer.first(std::min<std::size_t>(buffer.size(), UINT16_MAX));
    return settings.cdTextSupport && ReceiveInto(Cdb10(Op::ReadToc).U8(2, kCdTextFormat).Be16(7, asked.size()), asked);
}

bool TCDRomDevice::ReadUPC(TUpc& upc)
{
    return ReadCode(*this, SubChannelFormat::Catalogue, 0, upc);
}

bool TCDRomDevice::ReadISRC(std::uint8_t track, TIsrc& isrc)
{
    return ReadCode(*this, SubChannelFormat::Isrc, track, isrc);
}

std::optional<Reply> TCDRomDevice::ReadCapacity()
{
    return Receive(Cdb10(Op::ReadCapacity), 8);
}

bool TCDRomDevice::Seek(std::int32_t lba)
{
    return Execute(Cdb10(Op::Seek10).Be32(2, lba));
}

bool TCDRomDevice::ReadPosition(std::span<std::uint8_t, kPositionSize> position)
{
    constexpr std::uint8_t kAsMsf = 0x02;
    if (!ReceiveInto(ReadSubChannel(SubChannelFormat::Position, kPositionSize).U8(1, kAsMsf), position))
        return false;

    // The relative time loses the two seconds' offset as well, although it never had it. Hosts count on that.
    FieldsOf reply(position);
    reply.Be32(8, MSFToLBA(reply.Time(9))).Be32(12, MSFToLBA(reply.Time(13)));
    return true;
}

bool TCDRomDevice::ReadHeader(std::int32_t lba, std::span<std::uint8_t, kHeaderReplySize> header)
{
    return ReceiveInto(Cdb10(Op::ReadHeader).Be32(2, lba).U8(8, header.size()), header);
}

bool TCDRomDevice::PlayAudio(std::int32_t lba, std::uint16_t length)
{
    return Execute(Cdb10(Op::PlayAudio10).Be32(2, lba).Be16(7, length));
}

bool TCDRomDevice::PlayAudio12(std::int32_t lba, std::int32_t length)
{
    return Execute(Cdb12(Op::PlayAudio12).Be32(2, lba).Be32(6, length));
}

bool TCDRomDevice::PlayAudioMSF(std::int32_t lba, std::int32_t length)
{
    return PlayAudio12(lba, length) ||
           Execute(Cdb10(Op::PlayAudioMsf).Time(3, LBAToMSF(lba)).Time(6, LBAToMSF(lba + length)));
}

bool TCDRomDevice::PauseResume(bool resume)
{
    return Execute(Cdb10(Op::PauseResume).Bit(8, 0, resume));
}

std::optional<Reply> TCDRomDevice::ReadFormatCapacities()
{
    constexpr std::uint16_t kSize = 128;
    return Receive(Cdb10(Op::ReadFormatCapacities).Be16(7, kSize), kSize);
}

std::optional<Reply> TCDRomDevice::ReadATIP()
{
    constexpr std::uint16_t kSize = 28;
    return Receive(Cdb10(Op::ReadToc).U8(2, kAtipFormat).Be16(7, kSize), kSize);
}

std::optional<Reply> TCDRomDevice::ReadDiscInformation(std::uint8_t size)
{
    return Receive(Cdb10(Op::ReadDiscInformation).U8(8, size), size);
}

std::optional<Reply> TCDRomDevice::ReadTrackInformation(std::uint16_t track, std::uint8_t size)
{
    constexpr std::uint8_t kByTrackNumber = 1;
    return Receive(Cdb10(Op::ReadTrackInformation).U8(1, kByTrackNumber).Be16(4, track).U8(8, size), size);
}

std::optional<Reply> TCDRomDevice::GetConfiguration(std::uint16_t size)
{
    return Receive(Cdb10(Op::GetConfiguration).Be16(7, size), size);
}

} // namespace drive
