#include "drive/cd/SectorConversion.h"
#include "drive/cd/Subchannel.h"
#include "drive/device/Boundary.h"
#include "drive/device/CDRomDevice.h"

// What a host needs to make a whole image of a disc where the drive fails to deliver: gap sectors, their sub-channel,
// and stand-ins for sectors that were lost. Images made so far were built with exactly these formulas for the times in
// the sub-channel, so they stay as they are, also where they are not what a disc would hold.

namespace drive {
namespace {

/// How far before LBA 0 a drive that reads the first pause can get.
constexpr std::int32_t kReadablePause = 75;

/// FindTrackOnePreGapPosition did not find it.
constexpr std::int32_t kNoPosition = -1;

enum class Coding
{
    Binary,
    Bcd
};

/// Where a sector is, as its Q frame tells it. The times are LBAs.
struct QPosition
{
    std::uint8_t index;
    std::int32_t relative;
    std::int32_t absolute;
};

/// Writes the PQ or P-W block that `block` begins with.
void BuildSubchannel(ByteSpan block, SubchannelKind kind, const QFrame& frame, std::uint8_t pFlag)
{
    BuildQSubchannel(block.first<kPQBlockSize>(), frame, pFlag);
    if (kind == SubchannelKind::PW)
        ExpandPQToPW(block.first<kPWBlockSize>());
}

/// Unlike `std::abs`, this is defined for every number that a host can pass.
std::int32_t Magnitude(std::int32_t value)
{
    return value < 0 ? -value : value;
}

/// The time runs down to the start of the track and up from there.
std::int32_t RelativeTime(const TTrackEntry& track, std::int32_t position)
{
    return (position < 0 ? Magnitude(position + 1) : position) - track.PreGap;
}

/// Whether the requests know the sub-channel of this mode.
bool HasCookedSubchannel(const SectorModeInfo& mode)
{
    return mode.subchannel == SubchannelKind::PQ || mode.subchannel == SubchannelKind::PW;
}

/// Whether the requests can make up sectors of this mode.
bool CanSynthesize(const SectorModeInfo& mode)
{
    return mode.IsRaw() && mode.subchannel != SubchannelKind::RawPW;
}

/// Homes in on the last frame of the first track's pause, and yields its relative time as the drive reports it. The
/// drive reports the track by the disc's number, which need not be 1.
std::int32_t FindTrackOnePreGapPosition(TCDRomDevice& device)
{
    constexpr int kAttempts = 50;
    constexpr std::int32_t kFirstTarget = -10;
    constexpr std::int32_t kLowestTarget = -200;
    constexpr std::int32_t kNearEnough = -5;
    constexpr std::size_t kTrack = 6;
    constexpr std::size_t kIndex = 7;
    constexpr std::size_t kAbsolute = 8;
    constexpr std::size_t kRelative = 12;

    const std::uint8_t firstTrack = device.DiscTrackNumber(1);
    std::int32_t target = kFirstTarget;
    for (int attempt = 0; attempt < kAttempts; ++attempt, ++target) {
        if (!device.Seek(target) && target < 0)
            target = 1;

        std::array<std::uint8_t, kPositionSize> bytes{};
        if (!device.ReadPosition(bytes))
            continue;
        const ReplyView position(bytes);
        const std::int32_t landed = position.Be32(kAbsolute);
        if (landed == 0 && position.U8(kTrack) == firstTrack && position.U8(kIndex) == 0)
            return position.Be32(kRelative);

        // A seek lands some way off, so the next one aims off by as much, to land just before LBA 0.
        if (Magnitude(landed) < kMsfOffset) {
            if (landed > 0)
                target -= landed + 2;
            if (landed < kNearEnough)
                target -= landed + 3;
            if (target < kLowestTarget)
                target = -kMsfOffset;
        }
    }
    return kNoPosition;
}

/// One request for the sectors of a known mode.
class SectorRequest
{
public:
    SectorRequest(TCDRomDevice& device, const TReaderRequest& request, const SectorModeInfo& mode)
        : device(device), request(request), mode(mode), count(std::max(request.SectorCount, 0)),
          size(mode.ReadSize().value_or(0)), stride(request.SectorSize != 0 ? request.SectorSize : size)
    {}

    Result ReadBody() const
    {
        if (!SectorsFit())
            return Result::NotPossible;
        if (!HasCookedSubchannel(mode))
            return stride == size ? device.ReadSectors(LbaOf(0), count, mode.mode, Sectors(request.SectorCount))
                                  : ReadSpread();

        // A drive keeps the sub-channel in step with the data only when it is asked for one sector at a time.
        Result result = Result::Done;
        for (int i = 0; i < count && result == Result::Done; ++i)
            result = device.ReadSectors(LbaOf(i), 1, mode.mode, Sector(i));
        return result;
    }

    Result ReadGapSectors() const
    {
        const std::int32_t gap = request.Area == TrackArea::PostGap ? Track().PostGap : Track().PreGap;
        if (gap <= 0 || !CanSynthesize(mode))
            return Result::Done;
        if (!SectorsFit())
            return Result::NotPossible;

        const bool endsPause = mode.HasSubchannel() && count + request.Position - Track().Start == Track().PreGap;
        const std::int32_t lastPauseTime = endsPause ? FindTrackOnePreGapPosition(device) : kNoPosition;
        for (int i = 0; i < count; ++i) {
            if (ReadGapSector(i))
                continue;
            SynthesizeSector(Sector(i).first<kRawSectorSize>(), mode, LbaOf(i), MissingSector::Regenerate,
                             kSubmodeForm2);
            if (mode.HasSubchannel())
                SynthesizeGapSubchannel(i, lastPauseTime);
        }
        return Result::Done;
    }

    /// Here the buffer holds sub-channel blocks and no sectors.
    Result BuildPreGapSubchannel() const
    {
        if (!HasCookedSubchannel(mode))
            return Result::Done;
        const std::size_t blockSize = mode.Size() - kRawSectorSize;
        const ByteSpan blocks = HostSectors(request.Buffer, count, blockSize);

        for (int i = 0; i < count; ++i) {
            const QPosition position = mode.subchannel == SubchannelKind::PQ
                                           ? QPosition{0, Magnitude(PositionOf(i)) - Track().PreGap, PositionOf(i)}
                                           : QPosition{0, Track().PreGap - i - kMsfOffset, i - kMsfOffset};
            BuildSubchannel(blocks.subspan(i * blockSize), mode.subchannel, FrameOf(position, DriveCoding()),
                            kPFlagSet);
        }
        return Result::Done;
    }

    Result RepairSectors() const
    {
        if (!CanSynthesize(mode) || count == 0)
            return Result::Done;
        if (!SectorsFit())
            return Result::NotPossible;

        const std::span statuses(&HostRecord(request.Statuses), count);
        for (int i = 0; i < count; ++i) {
            const SectorStatus status = statuses[i].Status;
            if (status == SectorStatus::Fill || status == SectorStatus::Regenerate)
                ReplaceSector(i, status == SectorStatus::Fill ? MissingSector::Fill : MissingSector::Regenerate);
            else if (status == SectorStatus::Present && mode.HasSubchannel())
                RepairSubchannel(i);
        }
        return Result::Done;
    }

private:
    /// A host need not name the track for a request that makes no use of it.
    const TTrackEntry& Track() const { return HostRecord(request.Track); }

    std::int32_t PositionOf(int i) const { return request.Position + i; }
    std::int32_t LbaOf(int i) const { return Track().Start + Track().PreGap + PositionOf(i); }
    Coding DriveCoding() const { return device.Settings().bcdSubchannel ? Coding::Bcd : Coding::Binary; }

    /// The track goes by the disc's number, as in the frames that the drive delivers.
    QFrame FrameOf(QPosition position, Coding coding) const
    {
        const QFrame binary{.controlAdr = ControlAdr(Track().Control),
                            .track = device.DiscTrackNumber(Track().Number),
                            .index = position.index,
                            .relative = LBAToMSF(position.relative),
                            .absolute = LBAToMSF(position.absolute)};
        return coding == Coding::Bcd ? BcdFrameOf(binary) : binary;
    }

    bool SectorsFit() const { return stride >= size; }
    ByteSpan Sectors(std::int32_t sectors) const { return HostSectors(request.Buffer, sectors, stride); }
    ByteSpan Sector(int i) const { return Sectors(count).subspan(i * stride, size); }
    ByteSpan Subchannel(int i) const { return Sector(i).subspan(kRawSectorSize); }

    std::int32_t SubchannelOffset() const
    {
        if (!mode.HasSubchannel())
            return 0;
        const ClassSettings& ofClass = device.Settings().Of(*ClassOf(mode.mode));
        return mode.subchannel == SubchannelKind::PQ ? ofClass.pqOffset : ofClass.pwOffset;
    }

    /// The one read of all the sectors, as for sectors that lie side by side, each then put in its place. What lies
    /// between them is the host's.
    Result ReadSpread() const
    {
        const ByteSpan sectors = Sectors(request.SectorCount);
        std::vector<std::uint8_t> packed(count * size);
        const Result result = device.ReadSectors(LbaOf(0), count, mode.mode, packed);
        if (result == Result::Done) {
            for (int i = 0; i < count; ++i)
                std::ranges::copy(ConstByteSpan(packed).subspan(i * size, size), sectors.subspan(i * stride).begin());
        }
        return result;
    }

    bool ReadGapSector(int i) const
    {
        const std::int32_t firstReadable = device.Settings().pauseSupport ? -kReadablePause : 0;
        if (request.Area != TrackArea::PreGap || PositionOf(i) - SubchannelOffset() < firstReadable ||
            device.ReadSectors(LbaOf(i), 1, mode.mode, Sector(i)) != Result::Done)
            return false;
        if (mode.subchannel == SubchannelKind::PQ)
            Subchannel(i)[kPFlagOffset] = kPFlagSet;
        return true;
    }

    void SynthesizeGapSubchannel(int i, std::int32_t lastPauseTime) const
    {
        const bool pq = mode.subchannel == SubchannelKind::PQ;
        QPosition position{.index = request.Area == TrackArea::PostGap || PositionOf(i) >= 0,
                           .relative = RelativeTime(Track(), PositionOf(i)),
                           .absolute = LbaOf(i) - SubchannelOffset()};
        if (pq && lastPauseTime != kNoPosition && position.absolute + kMsfOffset == Track().PreGap - 1)
            position.relative = lastPauseTime;
        BuildSubchannel(Subchannel(i), mode.subchannel, FrameOf(position, Coding::Bcd), kPFlagSet);

        // As such a drive delivers it: the numbers in binary, and the CRC of the BCD that is on the disc.
        if (pq && DriveCoding() == Coding::Binary)
            StoreQFrame(Subchannel(i), FrameOf(position, Coding::Binary));
    }

    void ReplaceSector(int i, MissingSector variant) const
    {
        SynthesizeSector(Sector(i).first<kRawSectorSize>(), mode, PositionOf(i), variant);
        if (!mode.HasSubchannel())
            return;
        const std::int32_t relative = mode.subchannel == SubchannelKind::PQ
                                          ? LbaOf(i)
                                          : PositionOf(i) - Track().Start - Track().PreGap - kMsfOffset;
        BuildSubchannel(Subchannel(i), mode.subchannel, FrameOf({1, relative, PositionOf(i)}, Coding::Bcd), 0);
    }

    void RepairSubchannel(int i) const
    {
        if (mode.subchannel == SubchannelKind::PW) {
            QBytes q = ExtractQFromPW(PWBlockOf(Sector(i)));
            RepairQ(q, i, Coding::Bcd);
            StoreQIntoPW(PWBlockOf(Sector(i)), q);
        } else if (RepairQ(Subchannel(i), i, DriveCoding())) {
            FieldsOf(Subchannel(i)).Fill(kQSize, kPFlagOffset - kQSize, 0);
        }
    }

    /// Leaves a position frame in BCD, rebuilt if it was damaged. Yields false for a frame that is to stay as it is.
    bool RepairQ(ByteSpan q, int i, Coding asRead) const
    {
        const QFrame read = LoadQFrame(q);
        if (read.Adr() == kAdrCatalogue || read.Adr() == kAdrIsrc)
            return false;

        const bool isPosition = read.Adr() == kAdrPosition;
        const bool isSound = IsSoundQFrame(q, asRead == Coding::Binary);
        if (isPosition && asRead == Coding::Binary)
            StoreQFrame(q, BcdFrameOf(read));

        if (!isPosition || !isSound) {
            const bool pastPause = request.Position >= 0 && request.Position > Track().PreGap;
            QFrame rebuilt = FrameOf({pastPause, RelativeTime(Track(), PositionOf(i)), LbaOf(i)}, Coding::Bcd);
            // A position keeps its index, which is in BCD by now.
            if (isPosition)
                rebuilt.index = LoadQFrame(q).index;
            rebuilt.zero = read.zero;
            StoreQFrame(q, rebuilt);
        }
        if ((request.Flags & kKeepQCrc) == 0)
            StoreSubQCrc(q);
        return true;
    }

    TCDRomDevice& device;
    const TReaderRequest& request;
    const SectorModeInfo& mode;
    std::int32_t count;
    std::size_t size; ///< of a sector as the read routines deliver it; 0 for a mode that they do not read
    std::size_t stride;
};

/// Makes a request on a buffer. For a number that is no sector mode there is nothing to do.
Result Serve(TCDRomDevice& device, const TReaderRequest& request, Result (SectorRequest::*action)() const)
{
    const SectorModeInfo* mode = FindSectorMode(request.SectorMode);
    return mode ? (SectorRequest(device, request, *mode).*action)() : Result::Done;
}

Result ReadTrackSectors(TCDRomDevice& device, const TReaderRequest& request)
{
    switch (request.Area) {
    case TrackArea::Body:
        return FindSectorMode(request.SectorMode) ? Serve(device, request, &SectorRequest::ReadBody)
                                                  : Result::ModeNotServed;
    case TrackArea::PreGap:
    case TrackArea::PostGap:
        return Serve(device, request, &SectorRequest::ReadGapSectors);
    default:
        return Result::Done;
    }
}

} // namespace

Result TCDRomDevice::ReaderRequest(TDeviceRequest& request)
{
    switch (request.Code) {
    case RequestCode::ReaderReserved10:
    case RequestCode::ReaderReserved14:
    case RequestCode::ReaderReserved15:
        return Result::Done;
    case RequestCode::BuildPreGapSubchannel:
        return Serve(*this, RequestAs<TReaderRequest>(request), &SectorRequest::BuildPreGapSubchannel);
    case RequestCode::SelectReadMode: {
        // A number too large for the type must not pass for the mode in its low byte.
        const std::uint32_t mode = std::min<std::uint32_t>(RequestAs<TReaderRequest>(request).SectorMode, UINT8_MAX);
        return ResultOf(SelectReadMode(static_cast<TSectorMode>(mode)));
    }
    case RequestCode::ReadTrackSectors:
        return ReadTrackSectors(*this, RequestAs<TReaderRequest>(request));
    case RequestCode::RepairSectors:
        return Serve(*this, RequestAs<TReaderRequest>(request), &SectorRequest::RepairSectors);
    default:
        return Result::NotPossible;
    }
}

} // namespace drive
