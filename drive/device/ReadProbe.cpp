#include "drive/device/ReadProbe.h"

#include "drive/cd/Subchannel.h"

namespace drive {
namespace {

constexpr int kReadAttempts = 5;
constexpr std::size_t kSectorsPerTrial = 20;
constexpr std::int32_t kPauseTestLba = -75;

/// How many frames from the start of a track are searched for its first position of index 1.
constexpr int kOffsetSearch = 3;

/// A disc tells its catalogue number and ISRCs in place of the position in no more than one Q frame in ten, so one
/// sector read past the search holds the position that such a frame takes the place of.
constexpr int kOffsetSearchSectors = kOffsetSearch + 1;

/// In BCD this frame number reads 0x13, and in binary it is below 0x10, even from a sub-channel two sectors ahead.
constexpr std::int32_t kCodingTestFrame = 13;
constexpr std::uint8_t kLowestBcdTen = 0x10;

/// Past a frame that was misread, the coding test reads the same frame number a second later, which a track of four
/// seconds or more still holds.
constexpr int kCodingTestSamples = 3;

/// Whether the numbers of a position frame are in BCD, by the frame number that the coding test reads.
bool LooksBcd(const QBytes& q)
{
    return LoadQFrame(q).relative.frame >= kLowestBcdTen;
}

/// The first sector among the first positions of a track whose frame shows index 1, and how far its sub-channel is
/// out of step. A sector that does not read takes the place of a position.
class IndexSearch
{
public:
    explicit IndexSearch(bool bcd) : bcd(bcd) {}

    bool IsOver() const { return offset || searched == kOffsetSearch; }

    void Take(std::int32_t lba, const std::optional<QBytes>& q)
    {
        const QFrame frame = q ? LoadQFrame(*q) : QFrame{};
        if (IsOver() || (q && frame.Adr() != kAdrPosition))
            return;
        ++searched;
        if (q && frame.index == 1)
            offset = lba - MSFToLBA(bcd ? FromBCD(frame.absolute) : frame.absolute);
    }

    std::optional<std::int32_t> offset;

private:
    bool bcd;
    int searched = 0;
};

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
    TSectorMode pqMode;
    TSectorMode pwMode;
};

constexpr auto kPlans = std::to_array<ProbePlan>({
    {SectorClass::Mode1, kDataTrials, TSectorMode::Mode1PQ, TSectorMode::Mode1PW},
    {SectorClass::Mode2, kDataTrials, TSectorMode::Mode2PQ, TSectorMode::Mode2PW},
    {SectorClass::Audio, kAudioTrials, TSectorMode::AudioPQ, TSectorMode::AudioPW},
});

/// What a drive that passes a trial is taken to read: every mode of the class that has no sub-channel.
std::uint32_t PlainModesOf(SectorClass sectorClass)
{
    std::uint32_t modes = 0;
    for (std::uint32_t number = 0; const SectorModeInfo* info = FindSectorMode(number); ++number) {
        if (ClassOf(info->mode) == sectorClass && !info->HasSubchannel())
            modes |= SectorModeBit(info->mode);
    }
    return modes;
}

/// The probe of one class of sector on one track.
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

        const std::uint32_t modes = entry.ReadInteger(kSectorModesName, 0) | PlainModesOf(plan.sectorClass);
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
        device.SelectReadMode(mode); // only the read counts: a drive may refuse a block length that it already has
        return ProbeRead20(trial.routine, mode);
    }

    bool ProbePW()
    {
        if (!device.SelectReadMode(plan.pwMode) || !ProbeRead1(start, plan.pwMode))
            return false;
        const auto offset = FindOffset(TSectorMode::AudioPW, true);
        if (!offset)
            return false;
        found.pwOffset = *offset;
        entry.WriteInteger(names.pwOffsetName, *offset);
        return true;
    }

    void ProbePause()
    {
        settings.pauseSupport = device.SelectReadMode(plan.pqMode) && ProbeRead1(kPauseTestLba, plan.pqMode);
        entry.WriteBool(kPauseSupportName, settings.pauseSupport);
    }

    void ProbePQ()
    {
        if (!device.SelectReadMode(plan.pqMode))
            return;
        const auto bcd = TestCoding();
        if (!bcd)
            return;
        settings.bcdSubchannel = *bcd;
        entry.WriteBool(kBcdFormatName, settings.bcdSubchannel);

        if (const auto offset = FindOffset(TSectorMode::AudioPQ, settings.bcdSubchannel)) {
            found.pqOffset = *offset;
            entry.WriteInteger(names.pqOffsetName, *offset);
            AddModes(SectorModeBit(plan.pqMode));
        }
    }

    /// Whether the drive delivers positions in BCD; nothing when the frame that would tell is of another kind or does
    /// not read. A frame that was misread does not tell, nor does one whose CRC does not fit the coding that it
    /// shows, whatever kind it seems to be: the test reads the same frame number a second later. Where some frames
    /// fit but no position among them, it tells nothing.
    std::optional<bool> TestCoding()
    {
        const auto first = ReadQ(CodingSample(0), TSectorMode::AudioPQ);
        const bool firstIsPosition = first && LoadQFrame(*first).Adr() == kAdrPosition;
        if (!first || (!firstIsPosition && IsSoundQFrame(*first, false)))
            return std::nullopt;

        bool fits = false;
        for (int sample = 0; sample < kCodingTestSamples; ++sample) {
            const auto q = sample == 0 ? first : ReadQ(CodingSample(sample), TSectorMode::AudioPQ);
            if (!q || !IsSoundQFrame(*q, !LooksBcd(*q)))
                continue;
            if (LoadQFrame(*q).Adr() == kAdrPosition)
                return LooksBcd(*q);
            fits = true;
        }
        // A drive that delivers no CRC that fits gives no sign of a misread frame.
        return fits || !firstIsPosition ? std::nullopt : std::optional(LooksBcd(*first));
    }

    /// A sub-channel that runs ahead shows a later time in the track's first sector. One that lags shows the pause
    /// there, and reaches index 1 a sector or two on. Either way the sector that shows index 1 first is as far from
    /// the time that it shows as the sub-channel is out of step. A frame of another kind tells no time, and its bytes
    /// are no index either, nor are those of a frame whose CRC does not fit: the search reads one sector more in
    /// their place. A drive that delivers no CRC that fits gives no sign of a misread frame, so there every frame
    /// counts; where none of the first frames fits, those of the coding test tell whether the drive is such a one.
    std::optional<std::int32_t> FindOffset(TSectorMode mode, bool bcd)
    {
        IndexSearch sound(bcd);
        IndexSearch unchecked(bcd);
        bool fits = false;
        for (std::int32_t lba = start; !sound.IsOver() && lba < start + kOffsetSearchSectors; ++lba) {
            const auto q = ReadQ(lba, mode);
            const bool isSound = q && IsSoundQFrame(*q, !bcd);
            fits = fits || isSound;
            unchecked.Take(lba, q);
            if (!q || isSound)
                sound.Take(lba, q);
        }
        if (fits || DeliversFittingCrc(mode, bcd))
            return sound.offset;
        return unchecked.offset;
    }

    /// Where the coding test reads its frames: the same frame number, a second apart.
    std::int32_t CodingSample(int sample) const { return start + kCodingTestFrame + sample * kFramesPerSecond; }

    /// Whether any of the frames that the coding test reads carries a CRC that fits.
    bool DeliversFittingCrc(TSectorMode mode, bool bcd)
    {
        for (int sample = 0; sample < kCodingTestSamples; ++sample) {
            const auto q = ReadQ(CodingSample(sample), mode);
            if (q && IsSoundQFrame(*q, !bcd))
                return true;
        }
        return false;
    }

    /// `mode` is one of audio whatever the track holds, as only the sub-channel is wanted.
    std::optional<QBytes> ReadQ(std::int32_t lba, TSectorMode mode)
    {
        if (!ProbeRead1(lba, mode))
            return std::nullopt;
        if (mode == TSectorMode::AudioPW)
            return ExtractQFromPW(PWBlockOf(buffer));
        QBytes q;
        MoveBytes(PQBlockOf(buffer).first<kQSize>(), q);
        return q;
    }

    bool ProbeRead20(ReadRoutine routine, TSectorMode mode)
    {
        return Retry(kReadAttempts, [&] {
            return device.ReadSectors(routine, start, kSectorsPerTrial, mode, buffer) == Result::Done;
        });
    }

    bool ProbeRead1(std::int32_t lba, TSectorMode mode)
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
