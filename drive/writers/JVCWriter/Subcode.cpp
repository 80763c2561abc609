#include "drive/writers/JVCWriter/Subcode.h"

#include "drive/cd/Subchannel.h"
#include "drive/device/recorder/CueSheet.h"
#include "drive/writers/VendorWriter/VendorLayout.h"

namespace drive {
namespace {

constexpr Op kSetRange{0xB3};
constexpr Op kSendSubcode{0xC2};
constexpr Op kResetSubcode{0xE4};

bool SendSubcode(TBlockDevice& device, const ParameterList& data)
{
    return device.Send(Cdb10(kSendSubcode).Be16(7, data.Data().size()), data.Data());
}

} // namespace

bool ResetSubcode(TBlockDevice& device)
{
    return device.Execute(Cdb12(kResetSubcode).U8(5, 0x80));
}

bool SendSubcodeRanges(TBlockDevice& device, std::uint8_t control, std::uint8_t track,
                       std::initializer_list<SubcodeRange> ranges)
{
    return std::ranges::all_of(ranges, [&](const SubcodeRange& range) {
        ParameterList descriptor(4);
        descriptor.U8(0, range.marksStart).U8(1, ControlAdr(control)).U8(2, ByteToBCD(track)).U8(3, range.index);
        return device.Execute(Cdb12(kSetRange).Be32(2, range.lba).Be32(6, range.count)) &&
               SendSubcode(device, descriptor);
    });
}

TocEntry TrackTocEntry(std::uint8_t control, std::uint8_t track, std::int32_t lba)
{
    return {ControlAdr(control), ByteToBCD(track), LBAToBCDMSF(lba)};
}

std::array<TocEntry, 3> SessionTocEntries(std::uint8_t controlAdr, std::uint8_t discType, std::uint8_t firstTrack,
                                          std::uint8_t lastTrack, std::int32_t leadOut)
{
    return {{
        {controlAdr, kPointFirstTrack, {ByteToBCD(firstTrack), SessionFormat(discType), 0}},
        {controlAdr, kPointLastTrack, {ByteToBCD(lastTrack), 0, 0}},
        {controlAdr, kPointLeadOut, LBAToBCDMSF(leadOut)},
    }};
}

bool SendToc(TBlockDevice& device, std::span<const TocEntry> entries)
{
    constexpr std::size_t kTableHeaderSize = 3;
    constexpr std::size_t kEntrySize = 5;

    ParameterList table(kTableHeaderSize + entries.size() * kEntrySize);
    std::size_t at = kTableHeaderSize;
    for (const TocEntry& entry : entries) {
        table.U8(at, entry.controlAdr).U8(at + 1, entry.point).Time(at + 2, entry.time);
        at += kEntrySize;
    }
    return SendSubcode(device, table);
}

} // namespace drive
