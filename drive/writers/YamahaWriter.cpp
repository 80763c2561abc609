#include "drive/writers/YamahaWriter.h"

#include "drive/cd/Subchannel.h"
#include "drive/writers/VendorWriter/VendorCueSheet.h"
#include "platform/system/Clock.h"

namespace drive {
namespace {

using enum TSectorMode;
using namespace std::chrono_literals;

constexpr Op kSendVendorCueSheet{0xEA};
constexpr std::uint8_t kWriteMethodPage = 0x32;
constexpr std::uint8_t kMethodDiscAtOnce = 4;

constexpr std::uint8_t kAscStillWriting = 0x50;
constexpr std::uint8_t kAscSendAgain = 0xB8;

constexpr SpeedCodes kReadSpeedCodes{0x00, 0x10, 0x20, 0x20};
constexpr SpeedCodes kWriteSpeedCodes{0x00, 0x10, 0x20, 0x00};

constexpr std::uint32_t kTrackModes = kStandardModes & ~SectorModeMask(AudioPQ, AudioRawPW);

/// A mode that is not listed keeps the forms of the track before.
constexpr CueForms kPlainDataForms{2, 3};
constexpr ModeRow<CueForms> kCueForms[] = {
    {SectorModeMask(Mode1, Mode2Form1), kPlainDataForms},
    {SectorModeMask(Mode2Form1Subheader, Mode2Mixed), {5, 3}},
    {SectorModeMask(Mode2Formless), {3, 3}},
    {SectorModeMask(Mode1Raw), {2, 6}},
    {SectorModeMask(Audio), {0, 0}},
    {SectorModeMask(Mode2Raw), {5, 7}},
};

/// Byte 3 holds the speed code, and test writing in bit 0.
ModePage DriveControlPage(std::uint8_t control)
{
    return ModePage(ModeForm::Six, kDriveControlPage, 2).U8(3, control).WithBlockDescriptor(kUserDataSize);
}

bool SetSpeed(TCDRomDevice& device, std::uint8_t speed)
{
    const std::uint8_t testBit = SenseTestWriteBit(device);
    return device.SelectPage(DriveControlPage(kReadSpeedCodes.Of(speed) | testBit));
}

constexpr ReadDefaults kReading{.sectorModes = kCommonReadModes | SectorModeMask(AudioPQ, AudioPW, Mode2Raw),
                                .upcAndIsrc = true,
                                .setSpeed = SetSpeed};

constexpr TrackInfoDialect kDialect{.audioDiscModes = SectorModeMask(Audio, AudioPQ, AudioPW, AudioRawPW),
                                    .tocXA = 2,
                                    .tocUnknown = kTocCdRom,
                                    .sessionControl = 0xC0};

WriteOffer OfferOf(const TDriverInfo& entry)
{
    return {.version = 0x0521,
            .name = "Yamaha-Driver",
            .speeds = WriteSpeedsOf(entry),
            .taoModes = kCommonWriteModes | SectorModeMask(AudioPW),
            .dao = {.supported = true,
                    .testWrite = true,
                    .indexes = true,
                    .sectorModes = kCommonWriteModes | SectorModeMask(Mode2Form1Subheader)},
            .load = LoadSupportOf(entry, false)};
}

VendorCueSheet BuildCueSheet(const TCueSheet& given)
{
    VendorCueSheet sheet;
    CueForms forms = kPlainDataForms;
    std::size_t number = 0;
    for (const TCueSheetTrack& track : TracksOf(given)) {
        forms = LookUp(kCueForms, track.SectorMode).value_or(forms);
        if (++number == 1)
            sheet.AddLeadIn(track.Ctrl, {.main = forms.main});
        sheet.Add(track, number, 0, forms, track.TrackStart);
        sheet.AddIndexes(track, number, forms);
    }
    sheet.AddLeadOut(LastTrack(given).Ctrl, {.main = forms.main}, TrackEnd(LastTrack(given)));
    return sheet;
}

SectorSizes DiscAtOnceSizes(TSectorMode mode)
{
    if (mode == Mode2Form1Subheader)
        return {InfoOf(mode).Size(), kMode2DataSize};
    return PlainSizes(mode, kStandardModes & ~SectorModeMask(Mode2Form2));
}

} // namespace

TYamahaWriter::TYamahaWriter(const DriveIdentity& identity, const TDriverInfo& entry)
    : TTrackInfoWriter(identity, entry, kReading, OfferOf(entry), kDialect)
{
    settings.InstallRoutines(ReadRoutine::ReadSectors10, ReadRoutine::ReadSectors10, ReadRoutine::ReadSectorsD8Or10);
    beginRewinds = true;
}

bool TYamahaWriter::ShouldRetry(const SRB_ExecSCSICmd& request)
{
    return Sense::Of(request.SenseArea).asc == kAscSendAgain;
}

void TYamahaWriter::InstallMode(WriteMode mode)
{
    if (mode == WriteMode::TrackAtOnce) {
        Install<&TYamahaWriter::ModeProc0, &TYamahaWriter::ModeWriter0>();
        InstallBuilder<&TYamahaWriter::NoSectorBuilder>();
    } else if (mode == WriteMode::DiscAtOnce) {
        Install<&TYamahaWriter::ModeProc2, &TYamahaWriter::ModeWriter2>();
        InstallBuilder<&TYamahaWriter::SpreadSectors>();
    }
}

Result TYamahaWriter::SelectMode(WriteMode mode)
{
    if (!IsReady())
        return Result::DeviceError;
    const std::uint8_t speedCode = kWriteSpeedCodes.Of(WriteSpeedFactor(writeSpeed));
    const std::uint8_t method = mode == WriteMode::DiscAtOnce ? kMethodDiscAtOnce : 0;
    return ResultOf(SelectPage(
        DriveControlPage(speedCode | testWrite).Append(ModePage(ModeForm::Six, kWriteMethodPage, 6).U8(3, method))));
}

// ---- Track at once

Result TYamahaWriter::BeginTrack(const TCueSheetTrack& track, std::intptr_t& /*firstLba*/)
{
    return ResultOf(
        SelectBlockLength(PlainSizes(track.SectorMode, kTrackModes).sent) &&
        OpenTrack(DataFormOf(track, kTrackModes).value_or(DataForm::Mode1), track.SectorMode == Mode2Mixed));
}

Result TYamahaWriter::ModeWriter0(const WriteRequest& request)
{
    return SubmitWrite10(request, 0, PlainSizes(request.sectors.mode));
}

// ---- Disc at once

Result TYamahaWriter::ModeProc2(WriteStep step, std::intptr_t& /*result*/)
{
    switch (step) {
    case WriteStep::Begin:
        return BeginDisc();
    case WriteStep::PreGap:
    case WriteStep::PostGap:
        return WriteGap(step);
    case WriteStep::BeginTrack:
    case WriteStep::EndTrack:
        return Result::Done;
    case WriteStep::Finish:
        SynchronizeCache();
        return AwaitLeadOut();
    case WriteStep::Flush:
        SynchronizeCache();
        return Result::StepNotServed;
    default:
        return Result::StepNotServed;
    }
}

Result TYamahaWriter::BeginDisc()
{
    currentTrack = 0;
    const VendorCueSheet sheet = BuildCueSheet(cueSheet);
    if (!sheet.Fits())
        return Result::NotPossible;
    if (!Send(Cdb10(kSendVendorCueSheet).Be16(7, sheet.Data().size()), sheet.Data()))
        return Result::StepNotServed;

    const TCueSheetTrack& first = FirstTrack(cueSheet);
    const DataForm form = DataFormOf(first, kTrackModes & ~SectorModeMask(AudioPW)).value_or(DataForm::Mode1);
    return ResultOf(OpenTrack(form, first.SectorMode == Mode2Mixed));
}

Result TYamahaWriter::WriteGap(WriteStep step)
{
    // As in the cue sheet, a track is numbered by its place.
    const auto number = static_cast<std::uint8_t>(currentTrack + 1);
    GapSectors gap = TakeGap(step);
    gap.trackNo = number;
    if (gap.mode == Mode2Form1 || gap.mode == Mode2Form1Subheader)
        gap.mode = Mode2Mixed;
    return WriteGapSectors(gap);
}

// Closing a disc takes a few minutes at single speed, so a drive that is still at it after an hour is stuck.
Result TYamahaWriter::AwaitLeadOut()
{
    constexpr auto kInterval = 250ms;
    for (auto waited = 0ms; !TestUnitReady(); waited += kInterval) {
        if (LastSense().asc != kAscStillWriting || waited >= 1h)
            return Result::DeviceError;
        sys::sleepFor(kInterval);
    }
    return Result::Done;
}

Result TYamahaWriter::SpreadSectors(const SectorBatch& sectors)
{
    if (const SectorSizes sizes = DiscAtOnceSizes(sectors.mode); sizes.sent != sizes.host)
        RespaceSectors(sectors, sizes);
    return Result::Done;
}

Result TYamahaWriter::ModeWriter2(const WriteRequest& request)
{
    return SubmitWrite10(request, request.sectors.lba, DiscAtOnceSizes(request.sectors.mode));
}

// ---- The disc layout

Result TYamahaWriter::ReadVendorLayout(TDiscLayout& layout, std::uint32_t flags)
{
    if (!ReadSessionsAndTracks(layout, flags))
        return Result::DeviceError;

    const auto mediumType = SenseMediumType(*this, kDriveControlPage, kDriveControlSize);
    if (mediumType && TakeMediumType(layout, *mediumType))
        ReadNextWritable(layout);

    if (DiscState(layout) != kDiscEmpty) {
        DetectPreGapsThenPostGaps(layout, flags);
        ReadDiscUpc(layout, flags);
    }
    return Result::Done;
}

int TYamahaWriter::ReadSessionEnd(TDiscLayout& layout, int session)
{
    const auto next = QuerySession(session + 1);
    return next && next->U8(6) > 1 ? next->U8(6) - 1 : layout.TrackCount;
}

void TYamahaWriter::TakeTrackInfo(TTrackEntry& track, const Reply& info) const
{
    constexpr std::uint8_t kTrackModeAudio = 0x0F;
    DescribeTrack(track, info);
    if (track.Kind == TrackKind::Audio && TrackModeOf(info) != kTrackModeAudio && track.Control == kControlData)
        track.Kind = TrackKind::Mode1;
}

} // namespace drive
