// Session and disc at once with a cue sheet. The drive makes lead-in and lead-out; the gaps and any CD-Text are ours.

#include "drive/writers/MMCWriter/DriveCueSheet.h"
#include "drive/writers/MMCWriter/MMCWriter.h"

namespace drive {

Result TMMCWriter::ModeProc2(WriteStep step, std::intptr_t& result)
{
    switch (step) {
    case WriteStep::Begin:
        return BeginCueSheetWrite();
    case WriteStep::PreGap: {
        const TCueSheetTrack& track = CurrentTrack();
        return WriteGapSectors(PreGapOf(track, CueSheetFormatOf(track.SectorMode).preGapMode));
    }
    case WriteStep::PostGap: {
        const TCueSheetTrack& track = CurrentTrack();
        ++currentTrack;
        return WriteGapSectors(PostGapOf(track, CueSheetFormatOf(track.SectorMode).postGapMode));
    }
    case WriteStep::Finish:
        return ResultOf(FlushAndWait());
    default:
        return CommonAtOnceStep(step, result);
    }
}

Result TMMCWriter::BeginCueSheetWrite()
{
    auto text = PrepareCDTextLeadIn();
    const auto entries = BuildDriveCueSheet(cueSheet, text.has_value());
    if (!entries)
        return Result::NotPossible;

    ReadTrackInformation(kInvisibleTrack);
    currentTrack = 0;
    SetUnderrunSwitch();
    if (!SelectSessionAtOnce())
        return Result::StepNotServed;
    if (!Send(Cdb10(Op::SendCueSheet).Be16(7, entries->Data().size()), entries->Data()))
        return Result::DeviceError;
    SetUnderrunSwitch();
    return text ? WriteCDTextLeadIn(*text) : Result::Done;
}

bool TMMCWriter::SelectSessionAtOnce()
{
    auto parameters = WriteParameters::Sense(*this);
    if (!parameters)
        return false;

    const TCueSheetTrack& first = FirstTrack(cueSheet);
    parameters->BlockLength(CueSheetFormatOf(first.SectorMode).blockLength)
        .TrackMode(0, sessionOpen)
        .BlockType(DataBlockType::Raw)
        .DiscType(cueSheet.DiscType)
        .Pause(kStandardGap);

    const bool isPlainAudio = first.Ctrl == 0 && LastTrack(cueSheet).Ctrl == 0;
    if (audioMasterOn && isPlainAudio && mediaType == TMediaType::CdR && !sessionOpen)
        return parameters->Method(WriteType::AudioMaster, TestOption()).Select();
    return parameters->Method(WriteType::SessionAtOnce, ProtectionOption() | TestOption()).SelectWithFallback();
}

Result TMMCWriter::WriteCDTextLeadIn(CDTextLeadIn& text)
{
    const auto disc = QueryDisc(*this);
    const auto length = disc ? disc->LeadInLength() : std::nullopt;
    if (!length)
        return Result::DeviceError;

    for (std::int32_t left = *length; left > 0;) {
        const std::size_t count = std::min<std::size_t>(left, CDTextLeadIn::kMaxSectors);
        if (!(this->*writeRoutine)({-kMsfOffset - left, kPWBlockSize, count, text.NextSectors(count)}))
            return Result::DeviceError;
        left -= static_cast<std::int32_t>(count);
    }
    return Result::Done;
}

// On a double-density CD every track was announced as Form 1, also one that the host goes on calling Mode 1.
TSectorMode TMMCWriter::CueSheetModeOf(const SectorBatch& sectors) const
{
    return IsDdcd(mediaType) && sectors.mode == TSectorMode::Mode1 ? TSectorMode::Mode2Form1 : sectors.mode;
}

Result TMMCWriter::PrepareCueSheetSectors(const SectorBatch& sectors)
{
    const TSectorMode mode = CueSheetModeOf(sectors);
    const SectorSizes sizes = CueSheetSizesOf(mode);
    DescrambleHeldSectors(sectors);
    if (mode == TSectorMode::Mode2Form1) {
        AddSubheaders(sectors, kSubmodeData | kSubmodeEndOfRecord);
    } else if (mode == TSectorMode::Mode2Form1Subheader) {
        RespaceSectors(sectors, sizes);
    } else if (mode == TSectorMode::Mode2Raw) {
        RespaceSectors(sectors, sizes, kSubheaderOffset);
    } else if ((SectorModeBit(mode) & kPQModes) != 0) {
        ConvertPQToPWBuffer(sectors.Count(sizes.host), sectors.Built(sizes));
    }
    return Result::Done;
}

Result TMMCWriter::ModeWriter2(const WriteRequest& request)
{
    return SubmitWrite10(request, request.sectors.lba, CueSheetSizesOf(CueSheetModeOf(request.sectors)));
}

Result TMMCWriter::WriteStreamSectorsE1(const WriteRequest& request)
{
    const ConstByteSpan built = request.sectors.Built(CueSheetSizesOf(CueSheetModeOf(request.sectors)));
    return Submit(request, WriteStream(built.size()), built);
}

} // namespace drive
