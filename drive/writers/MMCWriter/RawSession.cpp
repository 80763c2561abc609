#include "drive/writers/MMCWriter/RawSession.h"

#include "drive/cd/ECC.h"
#include "drive/device/TrackTable.h"
#include "drive/device/recorder/CueSheet.h"

namespace drive {
namespace {

constexpr std::int32_t kSectorsPerPoint = 3;

/// Lead-in and lead-out are empty sectors of the first track's kind.
void BuildEmptySector(TSectorMode mode, std::int64_t lba, RawSector sector)
{
    const SectorModeInfo* info = FindSectorMode(mode);
    if (!info || info->IsAudio()) {
        std::ranges::fill(sector, std::uint8_t{0});
        return;
    }

    if (info->kind == SectorKind::Mode1)
        BuildMode1Sector({}, sector, LBAToBCDMSF(lba));
    else // with a subheader of zeros, empty XA is the same bytes as this
        BuildMode2Sector({}, sector, LBAToBCDMSF(lba));
    ScrambleSector(sector);
}

/// The lead-in holds the three ATIP bytes from `at` shifted up by one bit.
Msf AtipBytes(const ReplyView& atip, std::size_t at)
{
    const auto shifted = [&](std::size_t offset) { return static_cast<std::uint8_t>(atip.U8(at + offset) << 1); };
    return {shifted(0), shifted(1), shifted(2)};
}

/// Two seconds off, then a square wave of about 2 Hz.
std::uint8_t LeadOutPFlag(std::int32_t position)
{
    constexpr std::int32_t kQuiet = 151;
    constexpr std::int32_t kHalfPeriod = 21;
    return position >= kQuiet && (position - kQuiet) / kHalfPeriod % 2 == 0 ? kPFlagSet : 0;
}

std::uint8_t IndexAt(const TCueSheetTrack& track, std::int32_t lba)
{
    if (lba < BodyStart(track))
        return 0;
    const auto positions = IndexPositions(track);
    const auto next =
        std::ranges::find_if(positions, [&](std::int32_t start) { return lba - BodyStart(track) < start; });
    return static_cast<std::uint8_t>(next - positions.begin() + 1);
}

/// The relative time counts down to index 1, and up from there.
QFrame TrackQ(const TCueSheetTrack& track, std::uint8_t index, std::int32_t lba)
{
    return {.controlAdr = ControlAdr(track.Ctrl),
            .track = ByteToBCD(track.TrackNr),
            .index = ByteToBCD(index),
            .relative = ToBCD(FramesToMSF(std::abs(std::int64_t{lba} - BodyStart(track)))),
            .absolute = LBAToBCDMSF(lba)};
}

} // namespace

RawLeadIn::RawLeadIn(const TCueSheet& sheet, const RawSession& session)
    : mode(FirstTrack(sheet).SectorMode), firstLba(session.start - session.leadInLength),
      clockOffset(session.isFirst ? kLeadInEndFrame : 0)
{
    ListContents(sheet);
    if (session.staysOpen)
        ListSessionPointers(TrackEnd(LastTrack(sheet)), session);
}

void RawLeadIn::ListContents(const TCueSheet& sheet)
{
    const auto add = [&](const TCueSheetTrack& track, std::uint8_t point, Msf value) {
        contents.push_back({.controlAdr = ControlAdr(track.Ctrl), .index = point, .absolute = value});
    };

    const TCueSheetTrack& first = FirstTrack(sheet);
    add(first, kPointFirstTrack, {ByteToBCD(first.TrackNr), SessionFormat(sheet.DiscType), 0});
    add(first, kPointLastTrack, {ByteToBCD(first.TrackNr + sheet.NumOfTracks - 1), 0, 0});
    add(first, kPointLeadOut, LBAToBCDMSF(TrackEnd(LastTrack(sheet))));
    std::uint8_t number = first.TrackNr;
    for (const TCueSheetTrack& track : TracksOf(sheet))
        add(track, ByteToBCD(number++), LBAToBCDMSF(BodyStart(track)));
}

void RawLeadIn::ListSessionPointers(std::int32_t leadOut, const RawSession& session)
{
    const auto add = [&](std::uint8_t point, Msf first, Msf second) {
        sessionPointers.push_back({.controlAdr = kAdrSession, .index = point, .relative = first, .absolute = second});
    };

    const std::int32_t nextSession = leadOut + (session.isFirst ? kFirstSessionGap : kLaterSessionGap);
    add(kPointNextSession, LBAToBCDMSF(nextSession), ToBCD(session.lastLeadOut));
    if (session.isFirst) {
        const ReplyView atip = session.atip ? session.atip->View() : ReplyView({});
        const Msf medium = AtipBytes(atip, 4);
        add(kPointMedium, {medium.minute, 0, medium.frame}, ToBCD(atip.Time(8)));
        if (session.isRewritable)
            add(kPointRewritable, AtipBytes(atip, 16), {});
    }
    sessionPointers.front().zero = static_cast<std::uint8_t>(sessionPointers.size());
}

void RawLeadIn::BuildSector(std::int32_t position, ByteSpan sector) const
{
    const std::int64_t time = std::int64_t{clockOffset} + firstLba + position;
    BuildEmptySector(mode, time, sector.first<kRawSectorSize>());

    const std::size_t lists = sessionPointers.empty() ? 1 : 2;
    const std::size_t entry = position / kSectorsPerPoint;
    const bool isContents = entry % lists == 0;
    const std::vector<QFrame>& list = isContents ? contents : sessionPointers;
    QFrame q = list[entry / lists % list.size()];
    if (isContents)
        q.relative = LBAToBCDMSF(time);
    BuildQSubchannel(PQBlockOf(sector), q, 0);
}

void BuildLeadOutSector(const TCueSheet& sheet, std::int32_t position, ByteSpan sector)
{
    const TCueSheetTrack& last = LastTrack(sheet);
    const std::int64_t lba = std::int64_t{TrackEnd(last)} + position;
    BuildEmptySector(FirstTrack(sheet).SectorMode, lba, sector.first<kRawSectorSize>());

    const QFrame q{.controlAdr = ControlAdr(last.Ctrl),
                   .track = kLeadOutTrack,
                   .index = 1,
                   .relative = ToBCD(FramesToMSF(position)),
                   .absolute = LBAToBCDMSF(lba)};
    BuildQSubchannel(PQBlockOf(sector), q, LeadOutPFlag(position));
}

void BuildDataQ(const TCueSheetTrack& track, std::int32_t lba, PQBlock block)
{
    // P announces what comes next for two seconds. A post-gap that long does so by itself.
    const bool announces = track.PostGapLength < kStandardGap && BodyEnd(track) < lba + kStandardGap;
    const std::uint8_t pFlag = lba == BodyStart(track) || announces ? kPFlagSet : 0;
    BuildQSubchannel(block, TrackQ(track, IndexAt(track, lba), lba), pFlag);
}

void BuildStandInQ(const TCueSheetTrack& track, std::int32_t lba, PQBlock block)
{
    BuildQSubchannel(block, TrackQ(track, 1, lba), 0);
}

} // namespace drive
