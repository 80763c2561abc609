#include "drive/writers/VendorWriter/VendorWriter.h"

namespace drive {
namespace {

/// The drives cannot be asked for it.
constexpr std::uint32_t kReportedWriteSpeed = 2;

/// Fills the fields that the record has for every write mode.
void Describe(TWriteModeCaps& caps, const ModeOffer& offer)
{
    caps.Supported = offer.supported;
    caps.IsrcSupport = false;
    caps.UpcSupport = false;
    caps.TestWriteSupport = offer.testWrite;
    caps.SectorModes = offer.sectorModes;
    caps.BurnProofSupport = false;
}

void DescribeWithTextAndIndexes(TWriteModeCaps& caps, const ModeOffer& offer)
{
    Describe(caps, offer);
    caps.CdTextSupport = offer.cdText;
    caps.IndexSupport = offer.indexes;
}

} // namespace

std::uint32_t WriteSpeedsOf(const TDriverInfo& entry, std::uint32_t fallback)
{
    return entry.ReadInteger("SupportedWriteSpeed", fallback);
}

bool LoadSupportOf(const TDriverInfo& entry, bool fallback)
{
    return entry.ReadBool("LoadSupport", fallback);
}

ModePage SpeedCodePage(std::uint8_t code)
{
    return ModePage(ModeForm::Six, kDriveControlPage, 2).U8(2, code);
}

SectorSizes CompactedSizes(TSectorMode mode, std::uint32_t known)
{
    return mode == TSectorMode::Mode2Mixed ? SectorSizes{kMode2DataSize, kShortMixedSize} : PlainSizes(mode, known);
}

TVendorWriter::TVendorWriter(const DriveIdentity& identity, const TDriverInfo& entry, const ReadDefaults& defaults,
                             const WriteOffer& offer)
    : TCDRDevice(identity, &entry), offer(offer)
{
    settings.sectorModes = entry.ReadInteger(kSectorModesName, defaults.sectorModes);
    settings.audioSpeeds = entry.ReadInteger("SupportedReadAudioSpeed", defaults.speeds);
    settings.dataSpeeds = entry.ReadInteger(defaults.dataSpeedsName, defaults.speeds);
    settings.upcSupport = entry.ReadBool("UPCReadSupport", defaults.upcAndIsrc);
    settings.isrcSupport = entry.ReadBool("ISRCReadSupport", defaults.upcAndIsrc);
    settings.audioLsf = entry.ReadBool("ReadAudioFormatLSF", defaults.audioLsf);
    settings.setSpeed = defaults.setSpeed;

    // Nothing depends on it, but a malformed value fails start-up like any other.
    entry.ReadInteger("MaxAudioReadSpeed", 0);
}

Result TVendorWriter::GetDriverInfo(TDriverCaps& caps)
{
    NameDriver(caps, offer.version, offer.name);
    caps.WriteSpeeds = offer.speeds;
    caps.CurrentWriteSpeed = kReportedWriteSpeed;

    caps.Tao.PauseSupport = false;
    DescribeWithTextAndIndexes(caps.Tao, {.supported = true, .testWrite = true, .sectorModes = offer.taoModes});
    DescribeWithTextAndIndexes(caps.Sao, offer.sao);
    DescribeWithTextAndIndexes(caps.Dao, offer.dao);
    for (TWriteModeCaps* unsupported : {&caps.Raw, &caps.Ovr, &caps.Fpw})
        Describe(*unsupported, {});

    caps.DirectWrite = offer.directWrite;
    caps.RecoverSupport = offer.recover;
    caps.CloseTrackSupport = offer.closeTrack;
    caps.Rewritable = offer.rewritable;
    caps.AudioLsf = offer.audioLsf;
    caps.LoadSupport = offer.load;
    return Result::Done;
}

Result TVendorWriter::SetWriteMode(std::uint8_t speed, ByteBool test, WriteMode mode)
{
    writeSpeed = speed;
    testWrite = test;
    writeRoutine = &TCDRDevice::WriteNextSectors;
    InstallUnserved();
    const Result selected = SelectMode(mode);
    if (selected == Result::Done)
        InstallMode(mode);
    return selected;
}

bool TVendorWriter::IsReady()
{
    TestUnitReady();
    return TestUnitReady();
}

Result TVendorWriter::ModeProc0(WriteStep step, std::intptr_t& result)
{
    switch (step) {
    case WriteStep::Begin:
        if (beginRewinds)
            currentTrack = 0;
        return Result::Done;
    case WriteStep::BeginTrack:
        return BeginTrack(CurrentTrack(), result);
    case WriteStep::EndTrack:
        ++currentTrack;
        return EndTrack();
    case WriteStep::Finish:
        return Fixate(cueSheet.DiscType, cueSheet.ONP != 0);
    case WriteStep::Flush:
        SynchronizeCache();
        return Result::Done;
    default:
        return Result::Done;
    }
}

GapSectors TVendorWriter::TakeGap(WriteStep step)
{
    const TCueSheetTrack& track = CurrentTrack();
    if (step == WriteStep::PreGap)
        return PreGapOf(track, track.SectorMode);

    ++currentTrack;
    GapSectors gap = PostGapOf(track, track.SectorMode);
    gap.trackRef = track.TrackStart;
    return gap;
}

} // namespace drive
