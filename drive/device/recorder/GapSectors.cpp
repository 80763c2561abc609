#include "drive/device/recorder/GapSectors.h"

#include "drive/cd/ECC.h"
#include "drive/cd/Subchannel.h"
#include "drive/device/recorder/CueSheet.h"
#include "drive/scsi/Fields.h"

#include <algorithm>
#include <string_view>

namespace drive {
namespace {

bool CarriesQ(const GapSectors& gap, const SectorModeInfo& mode)
{
    return (gap.pq && mode.IsRaw()) || mode.subchannel == SubchannelKind::PQ || mode.subchannel == SubchannelKind::PW;
}

void WriteTrackDescriptorBlock(const GapSectors& gap, ByteSpan userData)
{
    constexpr std::uint8_t kUninterruptedWrite = 0x80;
    FieldsOf(userData)
        .Copy(0, std::string_view("TDI"))
        .Be16(3, WordToBCD(static_cast<std::uint16_t>(gap.count)))
        .U8(5, 1)
        .Fill(6, 3, ByteToBCD(gap.trackNo))
        .U8(9, kUninterruptedWrite)
        .Fill(10, 3, 0xFF);
}

void WriteHeaders(const SectorModeInfo& mode, std::int64_t lba, ByteSpan sector)
{
    if (mode.HasSync())
        WriteSync(sector.first<kRawSectorSize>());
    if (const auto at = mode.HeaderOffset())
        WriteHeader(sector.subspan(*at).first<kHeaderSize>(), LBAToBCDMSF(lba), mode.ModeByte());
    if (const auto at = mode.SubheaderOffset())
        MoveBytes(MakeSubheader(kSubmodeForm2), sector.subspan(*at));
}

QFrame QOf(const GapSectors& gap, std::int32_t position)
{
    const std::int64_t lba = std::int64_t{gap.firstLba} + position;
    const std::int64_t relative = gap.index == 0 ? gap.count - position : lba - gap.trackRef - kMsfOffset;
    return {.controlAdr = ControlAdr(gap.control),
            .track = ByteToBCD(gap.trackNo),
            .index = ByteToBCD(gap.index),
            .relative = ToBCD(FramesToMSF(relative)),
            .absolute = LBAToBCDMSF(lba)};
}

} // namespace

GapSectors PreGapOf(const TCueSheetTrack& track, TSectorMode mode)
{
    return {.trackRef = track.TrackStart,
            .firstLba = track.TrackStart,
            .count = track.PreGapLength,
            .mode = mode,
            .control = track.Ctrl,
            .trackNo = track.TrackNr,
            .syncHeader = true,
            .edcEcc = true,
            .long13 = true};
}

GapSectors PostGapOf(const TCueSheetTrack& track, TSectorMode mode)
{
    GapSectors gap = PreGapOf(track, mode);
    gap.trackRef = BodyStart(track) - kMsfOffset;
    gap.firstLba = BodyEnd(track);
    gap.count = track.PostGapLength;
    gap.index = static_cast<std::uint8_t>(std::min(LastIndex(track), kMaxIndexNumber));
    return gap;
}

std::size_t GapSectorSize(const GapSectors& gap)
{
    const SectorModeInfo& mode = InfoOf(gap.mode);
    if (gap.mode == TSectorMode::Mode2Mixed && !gap.long13)
        return kShortMixedSize;
    return CarriesQ(gap, mode) && !mode.HasSubchannel() ? kPQSectorSize : mode.Size();
}

void BuildGapSector(const GapSectors& gap, std::int32_t position, std::span<std::uint8_t> sector)
{
    const SectorModeInfo& mode = InfoOf(gap.mode);
    if (gap.tdi && !mode.IsAudio())
        WriteTrackDescriptorBlock(gap, sector.subspan(mode.UserDataOffset()));
    if (gap.syncHeader)
        WriteHeaders(mode, std::int64_t{gap.firstLba} + position, sector);

    // Parity and the scrambler span a whole raw sector; on a shorter one they would spill into the next.
    if (mode.HasSync()) {
        const RawSector raw = sector.first<kRawSectorSize>();
        if (gap.edcEcc && mode.kind == SectorKind::Mode1)
            FinishSectorEdcEcc(raw, HeaderMode::Mode1);
        if (gap.scramble)
            ScrambleSector(raw);
    }

    if (CarriesQ(gap, mode))
        BuildQSubchannel(PQBlockOf(sector), QOf(gap, position), kPFlagSet);
    if (mode.subchannel == SubchannelKind::PW)
        ExpandPQToPW(PWBlockOf(sector));
    else if (mode.subchannel == SubchannelKind::RawPW)
        ExpandPQToRawPW(PWBlockOf(sector));
}

} // namespace drive
