#pragma once

#include "drive/api/RecorderRecords.h"
#include "drive/config/DriverDatabase.h"

namespace drive {

/// How a drive carries out session at once and disc at once. Any other number means `CueSheet`.
enum class AtOnceMethod : std::uint8_t
{
    CueSheet = 0,
    Raw = 1,
    VendorTable = 2,
    CueSheetStream = 4, ///< with `longCommands`, the sectors travel by a vendor command
};

/// What a drive can do in one write mode.
struct WriteModeSettings
{
    bool supported = false;
    bool isrc = false;
    bool upc = false;
    bool indexes = false;
    bool cdText = false;
    std::uint32_t sectorModes = 0;
};

/// The write speeds for each kind of medium, as masks; 0 where the database names none.
struct WriteSpeedMasks
{
    std::uint32_t cdR = 0;
    std::uint32_t cdRw = 0;
    std::uint32_t dvdR = 0;
    std::uint32_t dvdRw = 0;
};

/// What the driver database knows about an MMC recorder.
struct MMCSettings
{
    static MMCSettings From(const TDriverInfo& entry);

    bool longCommands = false; ///< track at once writes and flushes with 12-byte commands
    AtOnceMethod atOnceMethod = AtOnceMethod::CueSheet;
    bool directWrite = false;
    bool cdBurnProof = false;
    bool dvdBurnProof = false;
    WriteSpeedMasks speeds;
    bool taoPause = false; ///< the pause ahead of a track written at once can be chosen
    WriteModeSettings tao;
    WriteModeSettings sao;
    WriteModeSettings dao;
    WriteModeSettings raw;
    WriteModeSettings fpw;
    bool audioMaster = false;
    bool varioRec = false;
    bool vendorStatus = false;
    bool closeTrack = false;
};

// The database values that the probe writes
constexpr const char* kAtOnceMethodName = "WriteDataModeType";
constexpr const char* kDirectWriteName = "DirectWrite";
constexpr const char* kCdBurnProofName = "BurnProofSupport";
constexpr const char* kDvdBurnProofName = "DVDRBurnProofSupport";
constexpr const char* kTaoSupportedName = "TAOSupported";
constexpr const char* kSaoSupportedName = "SAOSupported";
constexpr const char* kDaoSupportedName = "DAOSupported";
constexpr const char* kSaoCdTextName = "SAOCDTextSupport";
constexpr const char* kDaoCdTextName = "DAOCDTextSupport";
constexpr const char* kRawModesName = "RAWSectorModeSupport";
constexpr const char* kRawTestWriteName = "RAWSimulationSupport";

constexpr std::uint32_t kPQModes = SectorModeMask(TSectorMode::AudioPQ, TSectorMode::Mode1PQ, TSectorMode::Mode2PQ);
constexpr std::uint32_t kPWModes = SectorModeMask(TSectorMode::AudioPW, TSectorMode::Mode1PW, TSectorMode::Mode2PW);

} // namespace drive
