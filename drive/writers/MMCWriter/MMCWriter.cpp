#include "drive/writers/MMCWriter/MMCWriter.h"

#include "drive/device/recorder/CueSheetDump.h"
#include "drive/writers/MMCWriter/RawSession.h"
#include "platform/system/Clock.h"

namespace drive {
namespace {

using namespace std::chrono_literals;

constexpr std::uint32_t kDefaultReadModes = [] {
    using enum TSectorMode;
    return SectorModeMask(Mode1, Mode2Form1, Mode2Form1Subheader, Mode2Mixed, Mode2Formless, Mode1Raw, Audio) |
           kPQModes;
}();

/// Clears the positions that lie beyond their track, in the host's own array, and stops counting them.
void DropIndexesBeyondTheEnd(TCueSheetTrack& track)
{
    for (std::int32_t& position : IndexPositions(track)) {
        if (position >= track.TrackLength) {
            position = 0;
            --track.NumOfIndexs;
        }
    }
}

} // namespace

TMMCWriter::TMMCWriter(const DriveIdentity& identity, const TDriverInfo& entry)
    : TCDRDevice(identity, &entry), mmc(MMCSettings::From(entry))
{
    settings.sectorModes = entry.ReadInteger(kSectorModesName, kDefaultReadModes);
    settings.InstallRoutines(ReadRoutine::ReadSectorsCD, ReadRoutine::ReadSectorsCD, ReadRoutine::ReadSectorsCD);
    SelectSpeedMethod(SpeedMethod::ByCommand);
    TestBlockLengthSelect();
    hasUnderrunSwitch = HasPage30();
    SynchronizeCache();
}

Result TMMCWriter::Rezero()
{
    constexpr int kMaxPolls = 40;
    if (!Eject())
        return Result::DeviceError;
    sys::sleepFor(2s);
    Load();
    for (int polls = 0; polls < kMaxPolls && IsDeviceBusy(); ++polls)
        sys::sleepFor(500ms);
    return Result::Done;
}

Result TMMCWriter::SetCueSheet(const TCueSheet& sheet)
{
    if (const Result result = TCDRDevice::SetCueSheet(sheet); result != Result::Done)
        return result;

    for (TCueSheetTrack& track : std::span(cueSheet.Tracks).first(cueSheet.NumOfTracks)) {
        DropIndexesBeyondTheEnd(track);
        if (IsDdcd(mediaType))
            track.SectorMode = TSectorMode::Mode2Form1;
    }
    if (IsDdcd(mediaType))
        cueSheet.DiscType = kDiscTypeXA;
    DumpCueSheet(cueSheet);
    return Result::Done;
}

Result TMMCWriter::SetWriteMode(std::uint8_t speed, ByteBool test, WriteMode mode)
{
    writeSpeed = speed;
    testWrite = test;
    InstallUnserved();
    if (test && !CanSimulate())
        return Result::NotPossible;
    writeRoutine = &TCDRDevice::WriteSectorsAt;
    if (IsCd(mediaType)) {
        InstallCdRoutines(mode);
        SetWriteSpeed(speed);
    } else if (IsDvd(mediaType) && mediaType != TMediaType::DvdRom) {
        InstallDvdRoutines(mode);
    }
    return Result::Done;
}

void TMMCWriter::InstallCdRoutines(WriteMode mode)
{
    switch (mode) {
    case WriteMode::TrackAtOnce:
        InstallBuilder<&TMMCWriter::CompactMode2Sectors>();
        if (mmc.longCommands)
            Install<&TMMCWriter::ModeProc0, &TMMCWriter::WriteSectors12>();
        else
            Install<&TMMCWriter::ModeProc0, &TMMCWriter::ModeWriter0>();
        break;
    case WriteMode::SessionAtOnce:
    case WriteMode::DiscAtOnce:
        InstallAtOnceRoutines(mode);
        break;
    case WriteMode::Raw:
        InstallBuilder<&TMMCWriter::BuildRawSectors>();
        Install<&TMMCWriter::ModeProc3, &TMMCWriter::ModeWriter3>();
        break;
    case WriteMode::Overwrite:
    case WriteMode::FixedPackets:
        break;
    }
}

void TMMCWriter::InstallAtOnceRoutines(WriteMode mode)
{
    if (mmc.atOnceMethod == AtOnceMethod::Raw) {
        InstallCdRoutines(WriteMode::Raw);
    } else if (mmc.atOnceMethod == AtOnceMethod::VendorTable) {
        InstallBuilder<&TMMCWriter::BuildVendorRawSectors>();
        Install<&TMMCWriter::VendorTableProc, &TMMCWriter::WriteRawSectorsNoAddress>();
        writeRoutine = &TCDRDevice::WriteNextSectors;
    } else {
        sessionOpen = mode == WriteMode::SessionAtOnce;
        InstallCueSheetRoutines();
    }
}

void TMMCWriter::InstallCueSheetRoutines()
{
    InstallBuilder<&TMMCWriter::PrepareCueSheetSectors>();
    if (mmc.atOnceMethod == AtOnceMethod::CueSheetStream && mmc.longCommands) {
        Install<&TMMCWriter::ModeProc2, &TMMCWriter::WriteStreamSectorsE1>();
        writeRoutine = &TCDRDevice::WriteStreamE1;
    } else {
        Install<&TMMCWriter::ModeProc2, &TMMCWriter::ModeWriter2>();
    }
}

void TMMCWriter::InstallDvdRoutines(WriteMode mode)
{
    if (mediaType == TMediaType::DvdRam) {
        Install<&TMMCWriter::NoStepProc, &TMMCWriter::WriteDvdRamSectors>();
    } else if (mediaType == TMediaType::DvdRw) {
        Install<&TMMCWriter::DvdRwProc, &TMMCWriter::WritePacketedSectors>();
    } else if (mediaType == TMediaType::DvdPlusRw) {
        Install<&TMMCWriter::DvdPlusRwProc, &TMMCWriter::WritePacketedSectors>();
    } else if (mediaType == TMediaType::DvdPlusR) {
        Install<&TMMCWriter::DvdPlusRProc, &TMMCWriter::WritePacketedSectors>();
    } else if (mode == WriteMode::SessionAtOnce) {
        sessionOpen = true;
        Install<&TMMCWriter::DvdRIncrementalProc, &TMMCWriter::WritePacketedSectors>();
    } else if (mode == WriteMode::DiscAtOnce) {
        sessionOpen = false;
        Install<&TMMCWriter::DvdRDiscAtOnceProc, &TMMCWriter::WritePacketedSectors>();
    } else {
        return; // a DVD-R is written in these two modes only
    }
    InstallBuilder<&TMMCWriter::NoSectorBuilder>();
}

void TMMCWriter::SetWriteSpeed(std::uint8_t speed)
{
    // The first multiple of single speed that the command's field cannot hold.
    constexpr int kBeyondAnySpeed = 372;
    const int factor = std::max(speed == kMaximumSpeed ? maxWriteSpeed : speed, 1);

    TestUnitReady(); // takes up a pending unit attention
    if (TestUnitReady())
        SetCDSpeed(kFastestSpeed, factor < kBeyondAnySpeed ? CdSpeedOf(factor) : kFastestSpeed);
}

bool TMMCWriter::CanSimulate()
{
    if (mediaType == TMediaType::DvdRw) // one in restricted overwrite is written in place
        return ReadCurrentProfile() == kSequentialDvdRwProfile;
    return IsCd(mediaType) || mediaType == TMediaType::DvdR;
}

bool TMMCWriter::ShouldRetry(const SRB_ExecSCSICmd& request)
{
    constexpr std::uint8_t kAdapterPhaseError = 0x14;
    if (request.SRB_Status == SrbStatus::Error && request.SRB_HaStat == kAdapterPhaseError)
        return true;

    const Sense sense = Sense::Of(request.SenseArea);
    const bool isBusy =
        sense.Is(SenseKey::NotReady, kAscNotReady) &&
        (sense.ascq == kBecomingReady || (sense.ascq >= kFormatInProgress && sense.ascq <= kLongWriteInProgress));
    if (isBusy)
        sys::sleepFor(5ms);
    return isBusy;
}

Result TMMCWriter::CommonAtOnceStep(WriteStep step, std::intptr_t& result)
{
    switch (step) {
    case WriteStep::Flush:
    case WriteStep::Cancel:
        FlushAndWait();
        return Result::Done;
    case WriteStep::LeadLengths:
        return GiveLeadLengths(result);
    case WriteStep::SkipTrack:
        ++currentTrack;
        return Result::Done;
    case WriteStep::BeginTrack:
    case WriteStep::EndTrack:
        return Result::Done;
    default:
        return step > WriteStep::LeadLengths && step < WriteStep::SkipTrack ? Result::Done : Result::StepNotServed;
    }
}

Result TMMCWriter::GiveLeadLengths(std::intptr_t& result)
{
    leadLengths = {.LeadIn = kLaterLeadIn, .FirstLeadOut = kFirstLeadOut, .LaterLeadOut = kLaterLeadOut};
    result = reinterpret_cast<std::intptr_t>(&leadLengths);
    return Result::Done;
}

void TMMCWriter::SetUnderrunSwitch()
{
    constexpr int kAttempts = 3;
    if (hasUnderrunSwitch)
        Retry(kAttempts, [&] { return SetPage30Switch(WantsUnderrunProtection(cueSheet)); });
}

std::optional<CDTextLeadIn> TMMCWriter::PrepareCDTextLeadIn() const
{
    const bool canWrite = (sessionOpen ? mmc.sao : mmc.dao).cdText;
    const ConstByteSpan packs = canWrite ? CDTextPacks(cueSheet.CDText) : ConstByteSpan();
    return packs.empty() ? std::nullopt : std::optional(CDTextLeadIn(packs));
}

bool TMMCWriter::Broke(bool succeeded) const
{
    const SenseKey key = LastSense().KeyWithoutFlags();
    return !succeeded && (key == SenseKey::MediumError || key == SenseKey::HardwareError);
}

bool TMMCWriter::FlushAndWait(bool longCommand)
{
    const bool broke = Broke(longCommand ? SynchronizeCache12() : SynchronizeCache());
    WaitWhileBusy(kPollInterval);
    return !broke;
}

} // namespace drive
