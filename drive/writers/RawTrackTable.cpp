#include "drive/writers/RawTrackTable.h"

#include "drive/cd/Subchannel.h"

namespace drive {
namespace {

constexpr Op kSendTrackTable{0xED};
constexpr Op kReadLeadCounts{0xEE};

constexpr std::size_t kRecordHeaderSize = 12;
constexpr std::size_t kAddressSize = 4;

int ListedIndexes(const TCueSheetTrack& track, TableIndexes indexes)
{
    return 1 + (indexes == TableIndexes::All ? track.NumOfIndexs : 0);
}

/// A header, the address of each index, and that of the end.
std::size_t RecordSize(const TCueSheetTrack& track, TableIndexes indexes)
{
    return kRecordHeaderSize + (ListedIndexes(track, indexes) + 1) * kAddressSize;
}

} // namespace

std::optional<ParameterList> BuildRawTrackTable(const TCueSheet& sheet, TableIndexes indexes)
{
    std::size_t size = 0;
    for (const TCueSheetTrack& track : TracksOf(sheet))
        size += RecordSize(track, indexes);
    if (size > UINT16_MAX)
        return std::nullopt;

    ParameterList table(size);
    std::size_t at = 0;
    for (const TCueSheetTrack& track : TracksOf(sheet)) {
        table.Be16(at, RecordSize(track, indexes)).Bits(at + 2, 0x0F, track.Ctrl);
        at += kRecordHeaderSize;
        for (int index = 1; index <= ListedIndexes(track, indexes); ++index, at += kAddressSize)
            table.Be32(at, IndexStart(track, index));
        table.Be32(at, BodyEnd(track));
        at += kAddressSize;
    }
    return table;
}

std::uint8_t RawDiscKind(const TCueSheet& sheet)
{
    constexpr std::uint8_t kAudio = 0;
    constexpr std::uint8_t kCdRom = 1;
    constexpr std::uint8_t kCdRomXA = 3;
    constexpr std::uint8_t kCdI = 4;

    const auto isData = [](const TCueSheetTrack& track) { return (track.Ctrl & kControlData) != 0; };
    if (std::ranges::none_of(TracksOf(sheet), isData))
        return kAudio;
    switch (sheet.DiscType) {
    case kDiscTypeCdRom:
        return kCdRom;
    case kDiscTypeCdI:
        return kCdI;
    case kDiscTypeXA:
        return kCdRomXA;
    default:
        return kAudio;
    }
}

TSectorMode RawModeOf(TSectorMode mode)
{
    const SectorModeInfo* info = FindSectorMode(mode);
    if (!info || info->IsAudio() || info->HasSubchannel())
        return mode;
    return info->kind == SectorKind::Mode1 ? TSectorMode::Mode1Raw : TSectorMode::Mode2Raw;
}

std::optional<RawLeadCounts> ReadRawLeadCounts(TBlockDevice& device)
{
    constexpr std::uint8_t kReplySize = 4;
    const auto reply = device.Receive(Cdb10(kReadLeadCounts).U8(8, kReplySize), kReplySize);
    if (!reply)
        return std::nullopt;
    return RawLeadCounts{.leadIn = reply->Be16(0), .leadOut = reply->Be16(2)};
}

bool SendRawTrackTable(TBlockDevice& device, const ParameterList& table, std::uint8_t discKind)
{
    return device.Send(Cdb10(kSendTrackTable).U8(6, discKind).Be16(7, table.Data().size()), table.Data());
}

} // namespace drive
