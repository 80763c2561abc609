#pragma once

#include "drive/api/ReaderRecords.h"
#include "drive/config/DriverDatabase.h"

namespace drive {

class TCDRomDevice;

/// The ways to read sectors, numbered as the driver database has them: by the command's operation code.
enum class ReadRoutine : std::int32_t
{
    ReadSectorsDefault = 0, ///< READ(10) on a drive that has not been probed; its block length is left alone
    ReadSectors6 = 0x08,
    ReadSectors10 = 0x28,
    ReadSectorsCD = 0xBE,
    ReadSectorsD4 = 0xD4,     ///< audio only
    ReadSectorsD8Or10 = 0xD8, ///< the vendor command for audio and for sub-channels, READ(10) for the rest
};

/// Sets the read speed to a speed factor.
using TSetSpeedProc = bool (*)(TCDRomDevice& device, std::uint8_t speed);

/// The set-speed routines of the driver database. Any other number means `Ignored`.
enum class SpeedMethod : std::int32_t
{
    Ignored = 0,
    ByCommand = 1,
    Page31Half = 2,
    Page31Nibble = 3,
    Page31 = 4,
    Page23 = 5,
    Page20 = 6,
    Refused = 7,
};

TSetSpeedProc SetSpeedRoutine(SpeedMethod method);

/// A drive is set up and probed apart for these three classes of sector.
enum class SectorClass
{
    Mode1,
    Mode2,
    Audio
};

/// The names of the database values of one class, and the mode that stands for it in a sector-mode word.
struct SectorClassInfo
{
    SectorClass sectorClass;
    const char* routineName;
    const char* flagsName;
    const char* pqOffsetName;
    const char* pwOffsetName;
    TSectorMode basicMode;
};

constexpr auto kSectorClasses = std::to_array<SectorClassInfo>({
    {SectorClass::Mode1, "ReadDataMode1", "Mode1Flags", "ReadPQOffset1", "ReadPWOffset1", TSectorMode::Mode1},
    {SectorClass::Mode2, "ReadDataMode2", "Mode2Flags", "ReadPQOffset2", "ReadPWOffset2", TSectorMode::Mode2Mixed},
    {SectorClass::Audio, "ReadAudio", "CDDAFlags", "ReadPQOffsetCDDA", "ReadPWOffsetCDDA", TSectorMode::Audio},
});

/// None for raw P-W audio, and for a number that is no sector mode.
std::optional<SectorClass> ClassOf(TSectorMode mode);

// The database values that the read probe writes besides those of the classes
constexpr const char* kSectorModesName = "ReadSectorModeSupport";
constexpr const char* kPauseSupportName = "ReadPauseSupport";
constexpr const char* kBcdFormatName = "UseBCDFormat";

/// Whether the read probe writes a database value of this name: one of the three above, or a class's routine or
/// offsets, or the flags of audio, whose density code may be needed to read it.
bool IsProbedValue(std::string_view name);

/// The density code with which some drives must be told to deliver more than user data.
constexpr std::uint8_t kRawDensity = 0x82;

/// How the drive reads one class of sector.
struct ClassSettings
{
    static constexpr std::int32_t kOffsetUnknown = -1;

    ReadRoutine routine = ReadRoutine::ReadSectorsDefault;
    std::int32_t flags = 0;                 ///< its low byte is the density code for formless Mode 2 and for audio
    std::int32_t pqOffset = kOffsetUnknown; ///< by how many sectors the sub-channel is out of step
    std::int32_t pwOffset = kOffsetUnknown;
};

/// What a reader knows about its drive: first from the database, then from the drive's answers and the read probe.
struct ReaderSettings
{
    /// Single, double and quadruple speed.
    static constexpr std::uint32_t kBasicSpeeds = 0b1011;

    /// The settings of an entry, with its own defaults for what it lacks, and without one the built-in settings. What
    /// the read probe finds is taken from `findings` where that holds it. Either may be null.
    static ReaderSettings From(const TDriverInfo* entry, const TDriverInfo* findings);

    ClassSettings& Of(SectorClass sectorClass) { return classes[static_cast<std::size_t>(sectorClass)]; }
    void InstallRoutines(ReadRoutine mode1, ReadRoutine mode2, ReadRoutine audio);

    std::array<ClassSettings, kSectorClasses.size()> classes{};
    TSetSpeedProc setSpeed = SetSpeedRoutine(SpeedMethod::Ignored);
    std::uint32_t audioSpeeds = kBasicSpeeds;
    std::uint32_t dataSpeeds = kBasicSpeeds;
    std::uint32_t highSpeeds = 0;
    std::uint32_t sectorModes = SectorModeMask(TSectorMode::Mode1, TSectorMode::Mode2Mixed, TSectorMode::Audio);
    std::uint16_t driveFlags = 0;
    bool upcSupport = false;
    bool isrcSupport = false;
    bool barCodeSupport = false;
    bool audioLsf = true;
    bool cdTextSupport = false;
    bool pauseSupport = false;     ///< sectors before LBA 0 can be read
    bool bcdSubchannel = false;    ///< formatted Q comes in BCD, as on the disc, and not in binary
    bool fixedBlockLength = false; ///< MODE SELECT is not to change the block length
};

} // namespace drive
