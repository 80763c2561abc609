#include "drive/device/ReadProbe.h"

#include "drive/cd/Subchannel.h"

namespace drive {
namespace {

constexpr int kReadAttempts = 5;
constexpr std::size_t kSectorsPerTrial = 20;
constexpr std::int32_t kPauseTestLba = -75;

/// How many sectors from the start of a track are searched for its first frame.
constexpr int kOffsetSearch = 3;

/// In BCD this frame number reads 0x13, which no binary drive reports so near the start of a track.
constexpr std::int32_t kCodingTestFrame = 13;
constexpr std::uint8_t kLowestBcdTen = 0x10;

/// A way of reading that is worth a try, with the flags that it needs.
struct Trial
{
    ReadRoutine routine;
    std::optional<std::int32_t> flags;
};

constexpr auto kDataTrials =
    std::to_array<Trial>({{ReadRoutine::ReadSectorsCD}, {ReadRoutine::ReadSectors10}, {ReadRoutine::ReadSectors6}});

constexpr auto kAudioTrials = std::to_array<Trial>({
    {ReadRoutine::ReadSectorsCD},
    {ReadRoutine::ReadSectorsD8Or10, 0},
    {ReadRoutine::ReadSectorsD4, 0},
    {ReadRoutine::ReadSectors10, 0},
    {ReadRoutine::ReadSectors6, 0},
    {ReadRoutine::ReadSectors10, kRawDensity},
    {ReadRoutine::ReadSectors6, kRawDensity},
});

struct ProbePlan
{
    SectorClass sectorClass;
    std::span<const Trial> trials;
    std::uint32_t modes; ///< what a drive that passes a trial can read
    TSectorMode pqMode;
    TSectorMode pwMode;
};

constexpr auto kPlans = std::to_array<ProbePlan>({
    {SectorClass::Mode1, kDataTrials, 0x01000F, TSectorMode::Mode1PQ, TSectorMode::Mode1PW},
    {SectorClass::Mode2, kDataTrials, 0x20FFF0, TSectorMode::Mode2PQ, TSectorMode::Mode2PW},
    {SectorClass::Audio, kAudioTrials, 0x020000, TSectorMode::AudioPQ, TSectorMode::AudioPW},
});

class Probe
{
public:
    Probe(TCDRomDevice& device, const TTrackEntry& track, SectorClass sectorClass)
        : device(device), settings(device.Settings()), found(settings.Of(sectorClass)),
          names(*std::ranges::find(kSectorClasses, sectorClass, &SectorClassInfo::sectorClass)),
          plan(*std::ranges::find(kPlans, sectorClass, &ProbePlan::sectorClass)), entry(device.GetDatabaseKey()),
          isFirstTrack(track.Number == 1), start(track.Start + (track.PreGap != kGapUnknown ? track.PreGap : 0))
    {}

    Result Run(TSectorMode mode)
    {
        const bool readable = entry.ValueExists(names.routineName) || ProbeRoutine(mode);
        if (isFirstTrack && !entry.ValueExists(kPauseSupportName))
            ProbePause();
        if (!entry.ValueExists(names.pqOffsetName))
            ProbePQ();
        return ResultOf(readable);
    }

private:
    bool ProbeRoutine(TSectorMode mode)
    {
        if (std::ranges::none_of(plan.trials, [&](const Trial& trial) { return Passes(trial, mode); })) {
            // The routine stays out of the database, so that the next disc is a new chance.
            found.routine = ReadRoutine::ReadSectorsCD;
            settings.sectorModes &= ~SectorModeBit(names.basicMode);
            entry.WriteInteger(kSectorModesName, settings.sectorModes);
            return false;
        }

        const std::uint32_t modes = entry.ReadInteger(kSectorModesName, 0) | plan.modes;
        AddModes(modes | (ProbePW() ? SectorModeBit(plan.pwMode) : 0));
        if (plan.sectorClass == SectorClass::Audio && found.flags != 0)
            entry.WriteInteger(names.flagsName, found.flags);
        entry.WriteInteger(names.routineName, static_cast<std::int32_t>(found.routine));
        return true;
    }

    bool Passes(const Trial& trial, TSectorMode mode)
    {
        found.routine = trial.routine;
        found.flags = trial.flags.value_or(found.flags);
        device.SelectReadMode(mode);
        return Retry(kReadAttempts, [&] {
            return device.ReadSectors(trial.routine, start, kSectorsPerTrial, mode, buffer) == Result::Done;
        });
    }

    bool ProbePW()
    {
        if (!device.SelectReadMode(plan.pwMode) || !ReadOne(start, plan.pwMode))
            return false;
        const auto offset = FindOffset(TSectorMode::AudioPW, true);
        if (offset)
            entry.WriteInteger(names.pwOffsetName, found.pwOffset = *offset);
        return offset.has_value();
    }

    void ProbePause()
    {
        settings.pauseSupport = device.SelectReadMode(plan.pqMode) && ReadOne(kPauseTestLba, plan.pqMode);
        entry.WriteBool(kPauseSupportName, settings.pauseSupport);
    }

    void ProbePQ()
    {
        if (!device.SelectReadMode(plan.pqMode))
            return;
        const auto sample = ReadQ(start + kCodingTestFrame, TSectorMode::AudioPQ);
        if (!sample || sample->Adr() != kAdrPosition)
            return;
        settings.bcdSubchannel = sample->relative.frame >= kLowestBcdTen;
        entry.WriteBool(kBcdFormatName, settings.bcdSubchannel);

        if (const auto offset = FindOffset(TSectorMode::AudioPQ, settings.bcdSubchannel)) {
            entry.WriteInteger(names.pqOffsetName, found.pqOffset = *offset);
            AddModes(SectorModeBit(plan.pqMode));
        }
    }

    /// A sub-channel that runs ahead shows a later time in the track's first sector. One that lags shows the pause
    /// there, and reaches index 1 a sector or two on.
    std::optional<std::int32_t> FindOffset(TSectorMode mode, bool bcd)
    {
        for (int lag = 0; lag < kOffsetSearch; ++lag) {
            const auto q = ReadQ(start + lag, mode);
            if (q && q->index == 1)
                return lag > 0 ? lag : start - MSFToLBA(bcd ? FromBCD(q->absolute) : q->absolute);
        }
        return std::nullopt;
    }

    std::optional<QFrame> ReadQ(std::int32_t lba, TSectorMode mode)
    {
        if (!ReadOne(lba, mode))
            return std::nullopt;
        return mode == TSectorMode::AudioPW ? LoadQFrame(ExtractQFromPW(PWBlockOf(buffer)))
                                            : LoadQFrame(PQBlockOf(buffer));
    }

    bool ReadOne(std::int32_t lba, TSectorMode mode)
    {
        return Retry(kReadAttempts, [&] { return device.ReadSectors(lba, 1, mode, buffer) == Result::Done; });
    }

    void AddModes(std::uint32_t modes)
    {
        settings.sectorModes |= modes;
        entry.WriteInteger(kSectorModesName, settings.sectorModes);
    }

    TCDRomDevice& device;
    ReaderSettings& settings;
    ClassSettings& found;
    const SectorClassInfo& names;
    const ProbePlan& plan;
    TDriverInfo entry;
    bool isFirstTrack;
    std::int32_t start;
    std::vector<std::uint8_t> buffer = std::vector<std::uint8_t>(kSectorsPerTrial * kPWSectorSize);
};

} // namespace

Result ProbeReadCapabilities(TCDRomDevice& device, const TTrackEntry& track, TSectorMode mode)
{
    const auto sectorClass = ClassOf(mode);
    return sectorClass ? Probe(device, track, *sectorClass).Run(mode) : Result::Done;
}

} // namespace drive
