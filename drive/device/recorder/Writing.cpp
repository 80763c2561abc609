// How sectors reach the drive: the host's through `Submit` or the packet cache, the library's own through a write
// routine.

#include "drive/cd/ByteOrder.h"
#include "drive/device/CDRDevice.h"

#include <algorithm>

namespace drive {
namespace {

ConstByteSpan DataOf(const BlockRun& blocks)
{
    return blocks.buffer.first(blocks.count * blocks.blockSize);
}

} // namespace

Result TCDRDevice::CompactMode2Sectors(const SectorBatch& sectors)
{
    DescrambleHeldSectors(sectors);
    if (sectors.mode == TSectorMode::Mode2Mixed)
        RespaceSectors(sectors, {kMode2DataSize, kShortMixedSize});
    return Result::Done;
}

Result TCDRDevice::Submit(const WriteRequest& request, const Cdb& cdb, ConstByteSpan data) const
{
    request.srb = MakeSrbOut(cdb, data);
    request.srb.SRB_PostProc = request.event;
    SendSrb(request.srb);
    return Result::Done;
}

Result TCDRDevice::SubmitWrite10(const WriteRequest& request, std::int32_t lba, SectorSizes sizes) const
{
    return Submit(request, Write10(lba, request.sectors.Count(sizes.host)), request.sectors.Built(sizes));
}

bool TCDRDevice::SendWithRetries(const Cdb& cdb, ConstByteSpan data)
{
    while (!Send(cdb, data)) {
        if (!ShouldRetry(LastSrb()))
            return false;
    }
    return true;
}

bool TCDRDevice::WriteNextSectors(const BlockRun& blocks)
{
    return SendWithRetries(Write10(0, blocks.count), DataOf(blocks));
}

bool TCDRDevice::WriteSectorsAt(const BlockRun& blocks)
{
    return SendWithRetries(Write10(blocks.lba, blocks.count), DataOf(blocks));
}

bool TCDRDevice::WriteSectorsControl(const BlockRun& blocks)
{
    const std::size_t blockSize = blocks.blockSize == kShortMixedSize ? kMode2DataSize : blocks.blockSize;
    return Send(Write10(blocks.lba, blocks.count).Bit(9, 7, !blocks.isLast),
                blocks.buffer.first(blocks.count * blockSize));
}

bool TCDRDevice::WriteStreamE1(const BlockRun& blocks)
{
    return SendWithRetries(WriteStream(DataOf(blocks).size()), DataOf(blocks));
}

Result TCDRDevice::WriteGapSectors(const GapSectors& gap)
{
    if (gap.count < 1)
        return Result::Done;
    if (!FindSectorMode(gap.mode))
        return Result::DeviceError;
    if (!writeRoutine)
        return Result::NotPossible;

    const std::size_t size = GapSectorSize(gap);
    for (std::int32_t done = 0; done < gap.count;) {
        const std::int32_t lba = gap.firstLba + done;
        const std::size_t count = std::min<std::size_t>(kStagedSectors, gap.count - done);
        staging = {};
        const ByteSpan chunk = std::span(staging).first(count * size);
        for (std::size_t i = 0; i < count; ++i)
            BuildGapSector(gap, done++, chunk.subspan(i * size, size));
        if (!gap.keepByteOrder)
            SwapWordBuffer(chunk);
        if (!(this->*writeRoutine)({lba, size, count, staging, gap.lastFlag && count < kStagedSectors}))
            return Result::DeviceError;
    }
    return Result::Done;
}

void TCDRDevice::OpenPacketCache(std::int32_t packetSize)
{
    packet = {.bytes = std::vector<std::uint8_t>(packetSize * kUserDataSize), .given = std::vector<bool>(packetSize)};
}

void TCDRDevice::ClosePacketCache()
{
    packet = {};
}

Result TCDRDevice::WritePacketed(std::int32_t lba, ConstByteSpan sectors)
{
    const auto packetSize = static_cast<std::int32_t>(packet.bytes.size() / kUserDataSize);
    const std::size_t count = sectors.size() / kUserDataSize;
    packet.isRestUnread = false;
    if (packetSize == 0 || lba < 0 || lba + static_cast<std::int64_t>(count) > INT32_MAX)
        return Result::DeviceError;

    for (std::size_t i = 0; i < count; ++i, ++lba) {
        const std::int32_t start = lba - lba % packetSize;
        if (packet.start != start) {
            if (const Result result = FlushPacket(); result != Result::Done)
                return result;
            std::ranges::fill(packet.bytes, std::uint8_t{0});
            packet.given.assign(packet.given.size(), false);
            packet.start = start;
        }
        MoveBytes(SectorAt<kUserDataSize>(sectors, i), SectorAt<kUserDataSize>(std::span(packet.bytes), lba - start));
        packet.given[lba - start] = true;
        packet.unwritten = true;
    }
    return Result::Done;
}

Result TCDRDevice::FlushPacket()
{
    return FlushPacketAs(packet.isHeld ? std::optional(PacketRest::Blank) : std::nullopt);
}

// The medium is asked once about the rest of a packet that is not whole, and its answer goes to the write.
Result TCDRDevice::EndTrackPacket(std::int64_t lastTrack)
{
    // A packet whose last sector the host has handed over can take nothing more.
    const auto lastGiven = std::find(packet.given.rbegin(), packet.given.rend(), true);
    if (!packet.start || !packet.unwritten || lastGiven == packet.given.rbegin())
        return FlushPacket();

    const PacketRest rest = packet.isHeld ? PacketRest::Blank : RestOfPacket(*packet.start);
    const std::int64_t next = std::int64_t{*packet.start} + (packet.given.rend() - lastGiven);
    packet.isHeld = rest == PacketRest::Blank && next <= lastTrack;
    return packet.isHeld ? Result::Done : FlushPacketAs(rest);
}

Result TCDRDevice::FlushHeldPacket()
{
    return packet.isHeld ? FlushPacket() : Result::Done;
}

Result TCDRDevice::FlushPacketAs(std::optional<PacketRest> rest)
{
    if (packet.start && packet.unwritten)
        packet.unwritten = !WritePacket(*packet.start, rest);
    packet.isHeld = packet.isHeld && packet.unwritten;
    return ResultOf(!packet.unwritten);
}

/// `rest` is what the medium has already said of the packet's rest, if it has been asked.
bool TCDRDevice::WritePacket(std::int32_t start, std::optional<PacketRest> rest)
{
    const bool isWhole = std::find(packet.given.begin(), packet.given.end(), false) == packet.given.end();
    packet.isRestUnread = false;
    switch (isWhole ? PacketRest::Blank : rest ? *rest : RestOfPacket(start)) {
    case PacketRest::Recorded:
        packet.isRestUnread = !ReadRestOfPacket(start);
        if (packet.isRestUnread)
            return false;
        break;
    case PacketRest::Untouched:
        return WriteGivenSectors(start);
    case PacketRest::Blank:
        break;
    }
    return WriteSectorsAt({start, kUserDataSize, packet.given.size(), packet.bytes});
}

// Afterwards the cache holds the packet as the disc has it, so it need not be read again.
bool TCDRDevice::ReadRestOfPacket(std::int32_t start)
{
    std::vector<std::uint8_t> recorded(packet.bytes.size());
    if (ReadSectors(ReadRoutine::ReadSectors10, start, packet.given.size(), TSectorMode::Mode1, recorded) !=
        Result::Done)
        return false;
    for (std::size_t i = 0; i < packet.given.size(); ++i) {
        if (!packet.given[i])
            MoveBytes(SectorAt<kUserDataSize>(std::span(recorded), i),
                      SectorAt<kUserDataSize>(std::span(packet.bytes), i));
    }
    packet.given.assign(packet.given.size(), true);
    return true;
}

/// Each unbroken run of the host's sectors goes out as one write.
bool TCDRDevice::WriteGivenSectors(std::int32_t start)
{
    const auto given = packet.given.begin();
    for (auto first = std::find(given, packet.given.end(), true); first != packet.given.end();) {
        const auto end = std::find(first, packet.given.end(), false);
        const auto offset = static_cast<std::size_t>(first - given);
        const auto count = static_cast<std::size_t>(end - first);
        if (!WriteSectorsAt({start + static_cast<std::int32_t>(offset), kUserDataSize, count,
                             std::span(packet.bytes).subspan(offset * kUserDataSize)}))
            return false;
        first = std::find(end, packet.given.end(), true);
    }
    return true;
}

} // namespace drive
