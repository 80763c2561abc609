#include "drive/cd/CDText.h"
#include "drive/cd/Subchannel.h"
#include "drive/writers/CorvaneWriter/CorvaneWriter.h"
#include "drive/writers/VendorWriter/VendorCueSheet.h"
#include "platform/system/Event.h"

namespace drive {
namespace {

using enum TSectorMode;

constexpr Op kSendVendorCueSheet{0xE0};
constexpr std::uint8_t kAscWriteComplete = 0x80;

/// The high nibble is the kind of sector. Without the low one, which tells what the host sends of it, the drive makes
/// the sectors up.
constexpr ModeRow<std::uint8_t> kDataForms[] = {
    {SectorModeMask(Audio), 0x01},      {SectorModeMask(Mode1), 0x11},
    {SectorModeMask(Mode1Raw), 0x13},   {SectorModeMask(Mode2Formless), 0x19},
    {SectorModeMask(Mode2Form1), 0x23}, {SectorModeMask(Mode2Form1Subheader, Mode2Mixed), 0x24},
    {SectorModeMask(Mode2Raw), 0x26},
};
constexpr std::uint8_t kSectorKindMask = 0xF0;
constexpr std::uint8_t kLeadInWithText = 0xC0;

VendorCueSheet BuildCueSheet(const TCueSheet& given, bool withText)
{
    VendorCueSheet sheet;
    sheet.AddLeadIn(FirstTrack(given).Ctrl, {.main = withText ? kLeadInWithText : std::uint8_t{0}},
                    {.second = SessionFormat(given.DiscType)});
    std::size_t number = 0;
    for (const TCueSheetTrack& track : TracksOf(given)) {
        const CueForms body{.main = LookUp(kDataForms, track.SectorMode).value_or(0)};
        const CueForms gap{.main = static_cast<std::uint8_t>(body.main & kSectorKindMask)};
        ++number;
        if (track.PreGapLength != 0)
            sheet.Add(track, number, 0, gap, track.TrackStart);
        sheet.AddIndexes(track, number, body);
        if (track.PostGapLength != 0)
            sheet.Add(track, number, LastIndex(track), gap, BodyEnd(track));
    }
    sheet.AddLeadOut(0, {}, TrackEnd(LastTrack(given)));
    return sheet;
}

/// The endless run of CD-Text symbols that fills the lead-in: the packs and one empty pack, over and over.
class TextStream
{
public:
    explicit TextStream(ConstByteSpan packs)
    {
        const std::size_t period = packs.size() / kCDTextPackSize + 1;
        pattern = period < kLeastPattern ? (kLeastPattern / period + 1) * period : period;
        symbols.resize((pattern + kPacksPerSector - 1) * kSymbolsPerPack);
        ExpandSixBitSymbols(packs, symbols);
        for (std::size_t at = period * kSymbolsPerPack; at < symbols.size(); ++at)
            symbols[at] = symbols[at - period * kSymbolsPerPack];
    }

    /// The sectors up to the end of the pattern, rounded up to a sector; at least one, and at most `limit`.
    ConstByteSpan Next(std::size_t limit)
    {
        const std::size_t end = (pattern + kPacksPerSector - 1) / kPacksPerSector * kPacksPerSector;
        const std::size_t sectors = std::clamp<std::size_t>((end - position) / kPacksPerSector, 1, limit);
        const ConstByteSpan run = std::span(symbols).subspan(position * kSymbolsPerPack, sectors * kPWBlockSize);
        position = (position + sectors * kPacksPerSector) % pattern;
        return run;
    }

private:
    static constexpr std::size_t kPacksPerSector = kPWBlockSize / kSymbolsPerPack;

    /// A short text is repeated to this many packs, so that transfers are long enough to keep the drive fed.
    static constexpr std::size_t kLeastPattern = 800;

    // Both in packs
    std::size_t pattern;
    std::size_t position = 0;

    /// The pattern, and enough of its beginning to complete a sector that starts with its last pack.
    std::vector<std::uint8_t> symbols;
};

SectorSizes DiscAtOnceSizes(TSectorMode mode)
{
    SectorSizes sizes = PlainSizes(mode);
    if (mode == Mode2Form1 || mode == Mode2Form1Subheader)
        sizes.sent = kMode2DataSize;
    return sizes;
}

} // namespace

// The cue sheet tells the drive all it needs, so there is nothing left for the later steps to do.
Result TCorvaneWriter::ModeProc2(WriteStep step, std::intptr_t& /*result*/)
{
    if (step == WriteStep::Begin)
        return BeginDisc();
    return step >= WriteStep::PreGap && step <= WriteStep::Flush ? Result::Done : Result::StepNotServed;
}

Result TCorvaneWriter::BeginDisc()
{
    currentTrack = 0;
    endOfData = EndOfData::Unmarked; // or the first sectors of this disc would pass for a repetition of the last one's
    const bool withText = offer.dao.cdText && cueSheet.CDText;
    const VendorCueSheet sheet = BuildCueSheet(cueSheet, withText);
    if (!sheet.Fits())
        return Result::NotPossible;

    auto control = SensePage(ModeForm::Six, kWriteControlPage.code, kWriteControlPage.listSize);
    if (!control)
        return Result::StepNotServed;
    control->ClearHeader(3).List().U8(kSensedPageOffset + 2, 1);
    if (!SelectPage(*control) || !Send(Cdb10(kSendVendorCueSheet).Be24(1, sheet.Data().size()), sheet.Data()))
        return Result::StepNotServed;
    return withText ? WriteCDTextLeadIn() : Result::Done;
}

Result TCorvaneWriter::WriteCDTextLeadIn()
{
    const auto disc = SenseBarePage(kDiscPage);
    if (!disc)
        return Result::DeviceError;

    TextStream text(CDTextPacks(cueSheet.CDText));
    for (std::int32_t left = kLeadInEndFrame - MSFToFrames(disc->Time(13)); left > 0;) {
        const ConstByteSpan run = text.Next(left);
        if (!Send(StreamCommand(run.size()), run))
            return Result::DeviceError;
        left -= static_cast<std::int32_t>(run.size() / kPWBlockSize);
    }
    return Result::Done;
}

Result TCorvaneWriter::SpreadSectors(const SectorBatch& sectors)
{
    if (sectors.mode == Mode2Form1)
        AddSubheaders(sectors, kSubmodeData);
    else if (sectors.mode == Mode2Form1Subheader)
        RespaceSectors(sectors, DiscAtOnceSizes(sectors.mode));
    return Result::Done;
}

// The drive answers the last sectors of a disc with an error that only says that the disc is complete. `ShouldRetry`
// has the host send them again, and this second time they are reported as written without going to the drive. Any
// other call is sent: a host may mark the end of every track, and the drive takes those sectors like all the others.
Result TCorvaneWriter::ModeWriter2(const WriteRequest& request)
{
    if (endOfData == EndOfData::Refused) {
        endOfData = EndOfData::Unmarked;
        request.srb.SRB_Status = SrbStatus::Complete;
        sys::Event::signal(request.event);
        return Result::Done;
    }

    const ConstByteSpan data = request.sectors.Built(DiscAtOnceSizes(request.sectors.mode));
    endOfData = request.lastBlock ? EndOfData::Sent : EndOfData::Unmarked;
    return Submit(request, StreamCommand(data.size()), data);
}

bool TCorvaneWriter::ShouldRetry(const SRB_ExecSCSICmd& request)
{
    if (endOfData == EndOfData::Unmarked || Sense::Of(request.SenseArea).asc != kAscWriteComplete)
        return false;
    endOfData = EndOfData::Refused;
    return true;
}

} // namespace drive
