#include "drive/writers/MMCWriter/MMCSettings.h"

namespace drive {
namespace {

using enum TSectorMode;

constexpr std::uint32_t kTaoModes = SectorModeMask(Mode1, Mode2Form1, Mode2Form1Subheader, Mode2Mixed, Audio);
constexpr std::uint32_t kAtOnceModes = kTaoModes | SectorModeMask(Mode1Raw, Mode2Raw);

/// A drive that takes a track table takes 2352 bytes a sector and no sub-channel, so it cannot be handed these: data
/// that comes with its sub-channel, and audio whose sub-channel is to be written as it is.
constexpr std::uint32_t kRefusedByTrackTables = SectorModeMask(Mode1PQ, Mode1PW, Mode2PQ, Mode2PW, AudioRawPW);

/// Values that change nothing in this driver. They are read all the same: like any other, one of the wrong type is an
/// error in the database. No DVD+R can take a test write, whatever an entry says.
constexpr std::array kUnusedValues = {
    "SupportedDVDRAMWriteSpeeds", "DAOSectorModeSupport", kRawTestWriteName, "RDVDPRSimulationSupport", "OVRSupported",
    "OVRSectorModeSupport",       "RecoverSupport",       "DriveType",
};

} // namespace

MMCSettings MMCSettings::From(const TDriverInfo& entry)
{
    const auto number = [&](const char* name, std::uint32_t fallback = 0) {
        return static_cast<std::uint32_t>(entry.ReadInteger(name, static_cast<std::int32_t>(fallback)));
    };
    const auto flag = [&](const char* name, bool fallback) { return entry.ReadBool(name, fallback); };

    for (const char* name : kUnusedValues)
        number(name);

    const std::int32_t rawModes = entry.ReadInteger(kRawModesName, 0);
    const AtOnceMethod atOnceMethod{static_cast<std::uint8_t>(number(kAtOnceMethodName))};
    const std::uint32_t atOnceRefused = atOnceMethod == AtOnceMethod::VendorTable ? kRefusedByTrackTables : 0;
    return {
        .longCommands = static_cast<std::uint8_t>(number("WriteType")) == 1,
        .atOnceMethod = atOnceMethod,
        .directWrite = flag(kDirectWriteName, false),
        .cdBurnProof = flag(kCdBurnProofName, false),
        .dvdBurnProof = flag(kDvdBurnProofName, false),
        .speeds = {.cdR = number("SupportedCDRWriteSpeeds"),
                   .cdRw = number("SupportedCDRWWriteSpeeds"),
                   .dvdR = number("SupportedDVDRWriteSpeeds"),
                   .dvdRw = number("SupportedDVDRWWriteSpeeds")},
        .taoPause = flag("TAOPauseSupport", true),
        .tao = {.supported = flag(kTaoSupportedName, true),
                .isrc = flag("TAOISRCWriteSupport", true),
                .upc = flag("TAOUPCWriteSupport", true),
                .indexes = flag("TAOIndexSupport", false),
                .cdText = flag("TAOCDTextSupport", false),
                .sectorModes = number("TAOSectorModeSupport", kTaoModes)},
        .sao = {.supported = flag(kSaoSupportedName, false),
                .isrc = flag("SAOISRCWriteSupport", true),
                .upc = flag("SAOUPCWriteSupport", true),
                .indexes = flag("SAOIndexSupport", true),
                .cdText = flag(kSaoCdTextName, false),
                .sectorModes = number("SAOSectorModeSupport", kAtOnceModes) & ~atOnceRefused},
        .dao = {.supported = flag(kDaoSupportedName, true),
                .isrc = flag("DAOISRCWriteSupport", true),
                .upc = flag("DAOUPCWriteSupport", true),
                .indexes = flag("DAOIndexSupport", true),
                .cdText = flag(kDaoCdTextName, false),
                .sectorModes = kAtOnceModes},
        .raw = {.supported = rawModes > 0,
                .isrc = flag("RAWISRCWriteSupport", false),
                .upc = flag("RAWUPCWriteSupport", false),
                .sectorModes = static_cast<std::uint32_t>(rawModes)},
        .fpw = {.supported = flag("FPWSupported", false),
                .isrc = flag("FPWISRCWriteSupport", false),
                .upc = flag("FPWUPCWriteSupport", false),
                .sectorModes = number("FPWSectorModeSupport")},
        .audioMaster = flag("AudioMasterSupport", false),
        .varioRec = flag("VarioRecSupport", false),
        .vendorStatus = (number("UI") & 1) != 0,
        .closeTrack = flag("CloseTrackSupport", true),
    };
}

} // namespace drive
