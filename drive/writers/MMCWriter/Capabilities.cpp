// The capability record. Each kind of medium has its own set of fields to report; the rest stay as the host gave them.

#include "drive/config/HostOptions.h"
#include "drive/scsi/CapabilitiesPage.h"
#include "drive/writers/MMCWriter/MMCWriter.h"

namespace drive {
namespace {

constexpr std::uint16_t kVersion = 0x0650;
constexpr std::uint32_t kDvdMediaRate = 600;

constexpr std::uint32_t kDvdModes = SectorModeBit(TSectorMode::Mode1);
constexpr std::uint32_t kDdcdModes = SectorModeMask(TSectorMode::Mode1, TSectorMode::Mode2Form1);

/// The raw builder converts between these, whichever sub-channel the drive takes.
constexpr std::uint32_t kRawModes =
    SectorModeMask(TSectorMode::Mode1Raw, TSectorMode::Audio, TSectorMode::Mode2Raw) | kPQModes | kPWModes;

/// A bit of the capabilities page and the medium flag that it sets.
struct CapabilityBit
{
    std::size_t byte;
    int bit;
    std::uint16_t flag;
};

constexpr auto kCapabilityBits = std::to_array<CapabilityBit>({
    {2, 0, kReadsCdR},
    {2, 3, kReadsDvdRom},
    {3, 0, kWritesCdR},
    {3, 1, kWritesCdRw},
    {3, 4, kWritesDvdR},
    {3, 5, kWritesDvdRam},
});

std::uint16_t MediumFlagsOf(const std::optional<ModePage>& page, TMediaType type)
{
    std::uint16_t flags = 0;
    for (const CapabilityBit& row : kCapabilityBits)
        flags |= page && page->Bit(row.byte, row.bit) ? row.flag : 0;
    flags |= type == TMediaType::DvdPlusRw ? kWritesDvdPlusRw : 0;
    flags |= type == TMediaType::DvdPlusR ? kWritesDvdPlusR : 0;
    return flags;
}

/// What the drive adds to a write mode's settings. The switch is only reported where it is given.
struct Aids
{
    bool testWrite = false;
    bool burnProof = false;
    std::optional<bool> underrunSwitch;
};

/// For the modes that have neither indexes nor CD-Text.
void DescribeBasics(TWriteModeCaps& group, const WriteModeSettings& mode, const Aids& aids)
{
    group.Supported = mode.supported;
    group.IsrcSupport = mode.isrc;
    group.UpcSupport = mode.upc;
    group.SectorModes = mode.sectorModes;
    group.TestWriteSupport = aids.testWrite;
    group.BurnProofSupport = aids.burnProof;
    if (aids.underrunSwitch)
        group.UnderrunSwitch = *aids.underrunSwitch;
}

void Describe(TWriteModeCaps& group, const WriteModeSettings& mode, const Aids& aids)
{
    DescribeBasics(group, mode, aids);
    group.IndexSupport = mode.indexes;
    group.CdTextSupport = mode.cdText;
}

/// Raw sectors and a track table have no room for the catalogue number and the ISRCs; only a cue sheet takes them to
/// the drive.
WriteModeSettings WithoutCodes(WriteModeSettings mode)
{
    mode.isrc = mode.upc = false;
    return mode;
}

constexpr WriteModeSettings kDvdMode{.supported = true, .sectorModes = kDvdModes};
constexpr WriteModeSettings kNoDvdMode{.supported = false, .sectorModes = kDvdModes};

constexpr std::uint32_t SpeedBit(int factor)
{
    return 1U << (factor - 1);
}

// DVD speeds as multiples of a CD's single speed
constexpr int kDvdSingleSpeed = 9;
constexpr int kDvdDoubleSpeed = 18;
constexpr int kDvdPlusSpeed = 22;

struct DvdSpeeds
{
    int maximum;
    int current;
    std::uint32_t mask;
};

DvdSpeeds DvdSpeedsOf(TMediaType type, const WriteSpeedMasks& given)
{
    constexpr std::uint32_t kSingle = SpeedBit(kDvdSingleSpeed);
    switch (type) {
    case TMediaType::DvdRom:
    case TMediaType::DvdR:
        return {kDvdDoubleSpeed, kDvdSingleSpeed, given.dvdR != 0 ? given.dvdR : kSingle | SpeedBit(kDvdDoubleSpeed)};
    case TMediaType::DvdRw:
        return {0, kDvdSingleSpeed, given.dvdRw != 0 ? given.dvdRw : kSingle};
    case TMediaType::DvdRam:
        return {kDvdSingleSpeed, kDvdSingleSpeed, kSingle};
    default:
        return {kDvdPlusSpeed, kDvdPlusSpeed, SpeedBit(kDvdPlusSpeed)};
    }
}

} // namespace

Result TMMCWriter::GetDriverInfo(TDriverCaps& caps)
{
    constexpr int kAttempts = 7;
    settings.upcSupport = settings.isrcSupport = settings.barCodeSupport = false;
    settings.audioSpeeds = settings.dataSpeeds = 1;
    maxWriteSpeed = 1;

    const auto page = Retry(kAttempts, [&] { return SenseCapabilities(); });
    if (page) {
        DescribeSpeeds(caps, *page);
        DetectMediaType();
        caps.MediaType = mediaType;
    }
    NameDriver(caps, kVersion, "MMC-Driver");
    caps.MediumFlags = MediumFlagsOf(page, mediaType) | ReadFeatureFlags();

    const bool canTestWrite = page && page->Bit(3, 2) && CanSimulate();
    if (IsDvd(mediaType))
        DescribeDvdModes(caps, canTestWrite);
    else if (IsCd(mediaType) || mediaType == TMediaType::NoMedium)
        DescribeCdModes(caps, canTestWrite);

    caps.DirectWrite = mmc.directWrite;
    caps.RecoverSupport = false;
    caps.CloseTrackSupport = mmc.closeTrack;
    caps.Rewritable = page && page->Bit(3, 1);
    caps.AudioLsf = true;
    caps.LoadSupport = !page || (page->Bit(6, 3) && page->Bit(6, 5)); // can eject, and has a tray
    return ResultOf(page.has_value());
}

void TMMCWriter::DescribeSpeeds(TDriverCaps& caps, const ModePage& page)
{
    maxWriteSpeed = page.Be16(capabilities::kMaxWriteSpeed) / kCdSpeedUnit;
    caps.CurrentWriteSpeed = page.Be16(capabilities::kCurrentWriteSpeed) / kCdSpeedUnit;
    caps.WriteSpeeds = EvenSpeedsUpTo(maxWriteSpeed);

    if (!hostOptions.speedLists || !caps.SpeedList)
        return;
    if (IsDvd(mediaType))
        GetPerformanceWriteSpeeds(*caps.SpeedList);
    if (!IsDvd(mediaType) || !caps.SpeedList->Valid)
        GetModePageSpeeds(*caps.SpeedList);
}

void TMMCWriter::DescribeCdModes(TDriverCaps& caps, bool canTestWrite) const
{
    const Aids aids{canTestWrite, mmc.cdBurnProof, hasUnderrunSwitch};
    const Aids unprotected{canTestWrite, false, hasUnderrunSwitch};
    const bool byCueSheet = mmc.atOnceMethod != AtOnceMethod::Raw && mmc.atOnceMethod != AtOnceMethod::VendorTable;
    caps.Tao.PauseSupport = mmc.taoPause;
    Describe(caps.Tao, mmc.tao, aids);
    Describe(caps.Sao, byCueSheet ? mmc.sao : WithoutCodes(mmc.sao), aids);
    Describe(caps.Dao, byCueSheet ? mmc.dao : WithoutCodes(mmc.dao), aids);
    DescribeBasics(caps.Raw, WithoutCodes(mmc.raw), unprotected);
    if (IsDdcd(mediaType))
        caps.Tao.SectorModes = caps.Sao.SectorModes = caps.Dao.SectorModes = kDdcdModes;
    else
        caps.Raw.SectorModes = kRawModes;

    if (mediaType == TMediaType::NoMedium) {
        caps.WriteSpeeds = mmc.speeds.cdR | mmc.speeds.cdRw | mmc.speeds.dvdR | mmc.speeds.dvdRw;
        caps.Tao.NoMedium = true;
        return;
    }

    DescribeBasics(caps.Ovr, {}, {.underrunSwitch = false});
    DescribeBasics(caps.Fpw, mmc.fpw, unprotected);
    if (IsDdcd(mediaType))
        return;

    if (const std::uint32_t mask = mediaType == TMediaType::CdRw ? mmc.speeds.cdRw : mmc.speeds.cdR; mask != 0)
        caps.WriteSpeeds = mask;
    if (leadOutPatched)
        caps.Tao.Supported = caps.Sao.Supported = false;
}

void TMMCWriter::DescribeDvdModes(TDriverCaps& caps, bool canTestWrite)
{
    const DvdSpeeds speeds = DvdSpeedsOf(mediaType, mmc.speeds);
    maxWriteSpeed = speeds.maximum;
    caps.CurrentWriteSpeed = speeds.current;
    caps.WriteSpeeds = speeds.mask;
    caps.MediaRate = kDvdMediaRate;
    caps.Tao.Supported = caps.Raw.Supported = caps.Fpw.Supported = false;

    const auto aids = [&](bool test) { return Aids{test, mmc.dvdBurnProof, hasUnderrunSwitch}; };
    switch (mediaType) {
    case TMediaType::DvdPlusRw:
        caps.Tao.PauseSupport = false;
        Describe(caps.Sao, kNoDvdMode, {});
        Describe(caps.Dao, kNoDvdMode, aids(false));
        DescribeBasics(caps.Ovr, kDvdMode, aids(false));
        break;
    case TMediaType::DvdRam:
        caps.Tao.PauseSupport = caps.Sao.Supported = false;
        for (TWriteModeCaps* group : {&caps.Dao, &caps.Ovr}) {
            Describe(*group, kDvdMode, {.underrunSwitch = false});
            group->PauseSupport = group->NoMedium = false;
        }
        break;
    case TMediaType::DvdPlusR:
        caps.Tao.PauseSupport = false;
        Describe(caps.Sao, kDvdMode, aids(false));
        Describe(caps.Dao, kDvdMode, aids(false));
        DescribeBasics(caps.Ovr, kNoDvdMode, aids(false));
        break;
    default:
        Describe(caps.Sao, kDvdMode, aids(canTestWrite));
        Describe(caps.Dao, kDvdMode, aids(canTestWrite));
        if (mediaType == TMediaType::DvdRw)
            DescribeBasics(caps.Ovr, kDvdMode, aids(false));
        else
            caps.Ovr.Supported = false;
    }
}

} // namespace drive
