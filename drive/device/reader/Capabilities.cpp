#include "drive/config/HostOptions.h"
#include "drive/device/CDRomDevice.h"
#include "drive/scsi/CapabilitiesPage.h"
#include "platform/system/Clock.h"

namespace drive {
namespace {

struct ProfileMedium
{
    std::uint8_t profile;
    TMediaType type;
};

constexpr auto kProfiles = std::to_array<ProfileMedium>({
    {0x08, TMediaType::CdRom},
    {0x09, TMediaType::CdR},
    {0x0A, TMediaType::CdRw},
    {0x10, TMediaType::DvdRom},
    {0x11, TMediaType::DvdR},
    {0x12, TMediaType::DvdRam},
    {0x13, TMediaType::DvdRw}, // restricted overwrite
    {0x14, TMediaType::DvdRw}, // sequential
    {0x1A, TMediaType::DvdPlusRw},
    {0x1B, TMediaType::DvdPlusR},
    {0x21, TMediaType::DdcdR},
    {0x22, TMediaType::DdcdRw},
    {0x2B, TMediaType::DvdPlusR}, // double layer
});

struct FeatureFlags
{
    std::uint16_t feature;
    std::uint16_t flags;
};

constexpr auto kFeatures = std::to_array<FeatureFlags>({
    {0x002A, kWritesDvdPlusRw},
    {0x002B, kWritesDvdPlusR},
    {0x002F, kWritesDvdR | kWritesDvdRw},
});

constexpr std::uint8_t kConfigurationHeaderSize = 8;
constexpr std::size_t kFeatureHeaderSize = 4;

/// What a drive of 32x or more is taken to offer when it gives no list: 1, 2, 4, 6, 8, 12, 16, 20, 24 and 32.
constexpr std::uint32_t kFastDriveSpeeds = 0x808888AB;

constexpr std::uint8_t kErrorRecoveryListSize = 24;
constexpr std::size_t kReadRetryCount = 3;

TSubchannelOffsets OffsetsOf(ReaderSettings& settings, std::int32_t ClassSettings::*offset)
{
    return {.Mode1 = static_cast<std::int8_t>(settings.Of(SectorClass::Mode1).*offset),
            .Mode2 = static_cast<std::int8_t>(settings.Of(SectorClass::Mode2).*offset),
            .Audio = static_cast<std::int8_t>(settings.Of(SectorClass::Audio).*offset)};
}

bool IsNotReadyFor(Sense sense, std::uint8_t firstQualifier, std::uint8_t lastQualifier)
{
    return sense.asc == kAscNotReady && sense.ascq >= firstQualifier && sense.ascq <= lastQualifier;
}

/// A drive that answers so is at work on the medium that it holds: a format, a blank or a long write.
bool IsAtWork(Sense sense)
{
    return IsNotReadyFor(sense, kFormatInProgress, kLongWriteInProgress);
}

} // namespace

std::optional<ModePage> TCDRomDevice::SenseCapabilities()
{
    return SensePage(ModeForm::Ten, kCapabilitiesPage, capabilities::kListSize);
}

void TCDRomDevice::GetCapabilities(TReaderCaps& caps)
{
    if (const auto page = SenseCapabilities()) {
        DetectMediaType();
        reportedMediaType = mediaType;
        settings.isrcSupport = page->Bit(5, 5);
        settings.upcSupport = page->Bit(5, 6);
        settings.barCodeSupport = page->Bit(5, 7);
        settings.driveFlags |= (page->Bit(2, 0) ? kReadsCdR : 0) | (page->Bit(2, 3) ? kReadsDvdRom : 0);
        settings.driveFlags |= ReadFeatureFlags();
        ReadSpeedCapabilities(*page, hostOptions.speedLists ? caps.SpeedList : nullptr);
    } else {
        settings.driveFlags |= kReadsCdR;
    }

    caps = {.AudioSpeeds = settings.audioSpeeds,
            .DataSpeeds = settings.dataSpeeds,
            .UpcSupport = settings.upcSupport,
            .IsrcSupport = settings.isrcSupport,
            .BarCodeSupport = settings.barCodeSupport,
            .AudioLsf = settings.audioLsf,
            .SectorModes = settings.sectorModes,
            .CdTextSupport = settings.cdTextSupport,
            .PQOffsets = OffsetsOf(settings, &ClassSettings::pqOffset),
            .PWOffsets = OffsetsOf(settings, &ClassSettings::pwOffset),
            .DriveFlags = settings.driveFlags,
            .MediaType = reportedMediaType,
            .SpeedList = caps.SpeedList,
            .HighSpeeds = settings.highSpeeds};
}

void TCDRomDevice::ReadSpeedCapabilities(const ModePage& page, TSpeedList* hostList)
{
    TSpeedList ownList{};
    TSpeedList& list = hostList ? *hostList : ownList;
    ReadSpeedList(list);

    std::uint32_t speeds = SpeedMask(list, 0);
    if (!list.Valid && !hostList) {
        const int maximum = page.Be16(capabilities::kMaxReadSpeed) / kCdSpeedUnit;
        speeds = maximum < kFactorsPerMask ? EvenSpeedsUpTo(maximum) : kFastDriveSpeeds;
    }
    settings.audioSpeeds = settings.dataSpeeds = speeds;
    settings.highSpeeds = SpeedMask(list, kFactorsPerMask);
}

std::uint16_t TCDRomDevice::ReadFeatureFlags()
{
    const auto header = GetConfiguration(kConfigurationHeaderSize);
    if (!header)
        return 0;
    const auto features = GetConfiguration(std::min(header->Be16(2) + 4, UINT16_MAX));
    if (!features)
        return 0;

    std::uint16_t flags = 0;
    for (std::size_t at = kConfigurationHeaderSize; at < features->Data().size();
         at += kFeatureHeaderSize + features->U8(at + 3)) {
        const auto found = std::ranges::find(kFeatures, features->Be16(at), &FeatureFlags::feature);
        if (found != kFeatures.end())
            flags |= found->flags;
    }
    return flags;
}

std::optional<std::uint8_t> TCDRomDevice::ReadCurrentProfile()
{
    const auto header = GetConfiguration(kConfigurationHeaderSize);
    return header ? std::optional(header->U8(7)) : std::nullopt;
}

// A drive at work on a blank, a format or a long write still holds the medium found before, and the requests that
// follow that work to its end go by it.
void TCDRomDevice::DetectMediaType()
{
    if (TestUnitReady())
        mediaType = ClassifyMedium();
    else if (!IsAtWork(LastSense()))
        mediaType = TMediaType::NoMedium;
}

TMediaType TCDRomDevice::ClassifyMedium()
{
    const auto known = std::ranges::find(kProfiles, ReadCurrentProfile().value_or(0), &ProfileMedium::profile);
    if (known != kProfiles.end())
        return known->type;

    // A drive from before profiles has a CD in it.
    const auto disc = ReadDiscInformation();
    if (!disc)
        return TMediaType::CdRom;
    const bool erasable = disc->Bit(2, 4);
    const bool complete = (disc->U8(2) & 0x03) == kDiscComplete;
    if (erasable)
        return TMediaType::CdRw;
    return complete ? TMediaType::CdRom : TMediaType::CdR;
}

bool TCDRomDevice::SetErrorRecovery(std::uint8_t retries)
{
    constexpr int kShortPageLength = 6;
    constexpr int kLongestPageLength = 244; // the longest even one that fits into a list
    constexpr std::uint8_t kDisableCorrection = 0x01;
    constexpr std::array<std::size_t, 7> kKeptBytes{4, 6, 7, 8, 9, 10, 11};

    int length = kShortPageLength;
    if (const auto changeable =
            SensePage(ModeForm::Ten, kErrorRecoveryPage | kChangeableValues, kErrorRecoveryListSize)) {
        settings.fixedBlockLength = changeable->DescriptorLength() == 0;
        length = std::min(changeable->U8(1) + changeable->U8(1) % 2, kLongestPageLength);
    }

    const auto current = SensePage(ModeForm::Ten, kErrorRecoveryPage, kErrorRecoveryListSize);
    if (!current)
        return false;

    ModePage page(ModeForm::Ten, kErrorRecoveryPage, length);
    page.U8(2, kDisableCorrection).U8(kReadRetryCount, retries);
    for (const std::size_t at : kKeptBytes)
        page.U8(at, current->U8(at));

    const bool selected = SelectPage(page);
    SensePage(ModeForm::Ten, kErrorRecoveryPage, kErrorRecoveryListSize);
    return selected;
}

std::int32_t TCDRomDevice::GetErrorRecovery()
{
    const auto defaults = SensePage(ModeForm::Ten, kErrorRecoveryPage | kDefaultValues, kErrorRecoveryListSize);
    return defaults ? defaults->U8(kReadRetryCount) : 0;
}

bool TCDRomDevice::IsDeviceBusy()
{
    const auto isTiedUp = [](Sense sense) {
        return sense.Is(SenseKey::IllegalRequest, kAscIllegalModeForTrack) ||
               sense.Is(SenseKey::UnitAttention, kAscInsufficientTime);
    };

    TestUnitReady();
    const Sense unit = LastSense();
    if (unit == Sense{SenseKey::NotReady, kAscNotReady, kBecomingReady} || IsAtWork(unit) || isTiedUp(unit))
        return true;

    // Some drives call themselves ready all through a long operation, and own up only when asked about the disc.
    ReadDiscInformation();
    const Sense disc = LastSense();
    return disc == Sense{SenseKey::NotReady, kAscNotReady, kFormatInProgress} ||
           IsNotReadyFor(disc, kOperationInProgress, kLongWriteInProgress) || isTiedUp(disc);
}

void TCDRomDevice::WaitWhileBusy(std::chrono::milliseconds interval)
{
    while (IsDeviceBusy())
        sys::sleepFor(interval);
}

std::optional<std::uint16_t> TCDRomDevice::ReadProgressIndication()
{
    constexpr std::uint8_t kSize = 20;
    const auto reply = Receive(Cdb10(Op::RequestSense).U8(4, kSize), kSize);
    if (!reply)
        return std::nullopt;

    const SenseKey key = Sense::Of(reply->Data()).key;
    const bool valid = (key == SenseKey::NoSense || key == SenseKey::NotReady) && reply->Bit(15, 7);
    return valid && reply->Be16(16) != 0 ? std::optional(reply->Be16(16)) : std::nullopt;
}

} // namespace drive
