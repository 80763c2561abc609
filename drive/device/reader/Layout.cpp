#include "drive/cd/Subchannel.h"
#include "drive/device/ReadProbe.h"

namespace drive {
namespace {

constexpr int kReadyAttempts = 4;
constexpr std::uint16_t kFullTocSize = 6604;
constexpr std::int32_t kCapacityUnknown = -1;

/// The table of contents in format 0: a descriptor for each track from the first to the last, and one for the
/// lead-out.
class FormattedToc
{
public:
    static std::optional<FormattedToc> Read(TCDRomDevice& device)
    {
        FormattedToc toc;
        return device.ReadTOC(toc.bytes) ? std::optional(toc) : std::nullopt;
    }

    int First() const { return std::max<int>(bytes[2], 1); }
    int Last() const { return std::min<int>(bytes[3], kMaxTrackNumber); }
    int Count() const { return std::max(Last() - First() + 1, 0); }

    ReplyView Descriptor(int track) const
    {
        return ReplyView(bytes).Part(kHeaderSize + (track - First()) * kDescriptorSize, kDescriptorSize);
    }

    std::int32_t Start(int track) const { return Descriptor(track).Be32(4); }
    std::int32_t LeadOut() const { return Start(First() + Count()); }

private:
    static constexpr std::size_t kHeaderSize = 4;
    static constexpr std::size_t kDescriptorSize = 8;

    std::array<std::uint8_t, kTocSize> bytes{};
};

/// Enters the tracks that a full TOC lists, with their sessions, and yields the highest number among them.
template <class Decode>
int EnterSessions(TrackTable& tracks, const Reply& fullToc, Decode decode)
{
    tracks.Clear();
    int highest = 0;
    for (const ReplyView descriptor : FullTocDescriptors(fullToc)) {
        const std::uint8_t point = decode(descriptor.U8(3));
        if (point > kMaxTrackNumber)
            continue;
        tracks.Track(point) = {
            .Number = point, .Session = decode(descriptor.U8(0)), .PreGap = kGapUnknown, .PostGap = kGapUnknown};
        highest = std::max<int>(highest, point);
    }
    return highest;
}

std::uint8_t DiscTypeOf(TrackTable& tracks, const FormattedToc& toc)
{
    for (int number = toc.First(); number <= toc.Last(); ++number) {
        if (tracks.Track(number).Kind != TrackKind::Audio)
            return tracks.Track(toc.First()).Kind == TrackKind::Mode2Mixed ? kDiscTypeXA : kDiscTypeCdRom;
    }
    return kDiscTypeAudio;
}

/// The last session in which the full TOC listed a track; 0 when it listed none.
std::uint8_t LastSession(TrackTable& tracks)
{
    std::uint8_t last = 0;
    for (int index = 0; index < TrackTable::kSlots; ++index)
        last = std::max(last, tracks[index].Session);
    return last;
}

/// Leaves in the table only the tracks of the TOC that have a length, numbered from 1, and yields their count. Each
/// keeps its number on the disc beside it.
std::uint8_t DropEmptyTracks(TrackTable& tracks, const FormattedToc& toc)
{
    TrackTable kept;
    std::uint8_t count = 0;
    for (int number = toc.First(); number <= toc.Last(); ++number) {
        if (tracks.Track(number).Length == 0)
            continue;
        kept.Track(++count) = tracks.Track(number);
        kept.Track(count).Number = count;
        kept.SetDiscNumber(count, static_cast<std::uint8_t>(number));
    }
    tracks = kept;
    return count;
}

/// How many slots from the first on hold the track that belongs there.
int CountTracks(TrackTable& tracks)
{
    int count = 0;
    while (count < kMaxTrackNumber && tracks[count].Number == count + 1)
        ++count;
    return count;
}

std::int32_t NormalGap(std::int32_t gap)
{
    return gap == kGapUnknown ? gap : std::max(gap, 0);
}

} // namespace

bool TCDRomDevice::AwaitReady()
{
    TestUnitReady();
    TestUnitReady();
    return Retry(kReadyAttempts, [&] { return TestUnitReady(); });
}

Result TCDRomDevice::ReadDiscLayout(TDiscLayout& layout, std::uint32_t flags)
{
    constexpr std::uint8_t kDiscTypeUnknown = 0xFF;

    tracks.Clear();
    if (!AwaitReady())
        return Result::NotReady;

    DetectMediaType();
    layout = {.MediaType = mediaType, .DiscStatus = kDiscComplete, .DiscType = kDiscTypeUnknown};

    const auto firstLook = FormattedToc::Read(*this);
    layout.TrackCount = firstLook ? firstLook->Count() : 0;
    const auto capacity = ReadCapacity();
    layout.Capacity = capacity ? capacity->Be32(0) + 1 : kCapacityUnknown;
    ReadSessions(firstLook ? firstLook->Last() : 0);

    const auto toc = FormattedToc::Read(*this);
    if (!toc)
        return Result::DeviceError;
    const bool fillsDisc = toc->Count() == 1 && layout.Capacity != kCapacityUnknown;
    for (int number = toc->First(); number <= toc->Last(); ++number)
        EnterTrack(number, toc->Descriptor(number),
                   fillsDisc ? layout.Capacity : toc->Start(number + 1) - toc->Start(number));

    layout.SessionCount = std::max<std::uint8_t>(LastSession(tracks), 1);
    layout.DiscType = DiscTypeOf(tracks, *toc);
    if (layout.Capacity == kCapacityUnknown)
        layout.Capacity = toc->LeadOut();
    if ((flags & kLayoutUpc) != 0)
        layout.UpcValid = ReadUPC(layout.Upc);
    layout.TrackCount = DropEmptyTracks(tracks, *toc);
    tracks.SetOneSessionByRule(true);

    for (int index = 0; index < layout.TrackCount; ++index) {
        if (!mediumFlag && mediaType <= TMediaType::CdRw)
            ProbeReadCapabilities(*this, tracks[index], NaturalSectorMode(tracks[index].Kind));
        DetermineGaps(layout.TrackCount - 1, index, flags);
    }
    if (layout.TrackCount > 0)
        mediumFlag = true;
    return Result::Done;
}

// Some drives give the numbers of the full TOC in BCD and some in binary. The last track's number tells which.
void TCDRomDevice::ReadSessions(int lastTrack)
{
    const auto fullToc = ReadFullTOC(kFullTocSize);
    if (fullToc && EnterSessions(tracks, *fullToc, BCDToByte) != lastTrack)
        EnterSessions(tracks, *fullToc, [](std::uint8_t binary) { return binary; });
}

void TCDRomDevice::EnterTrack(int number, ReplyView descriptor, std::int32_t length)
{
    TTrackEntry& track = tracks.Track(number);
    track = {.Number = static_cast<std::uint8_t>(number),
             .Session = track.Session,
             .Control = descriptor.U8(1),
             .Kind = TrackKind::Audio,
             .Start = descriptor.Be32(4),
             .Length = length,
             .PreGap = kGapUnknown,
             .PostGap = kGapUnknown};

    if (track.Session < tracks.Track(number + 1).Session)
        track.Length -= GapAfterSession(track.Session);

    if ((track.Control & kControlData) != 0) {
        std::array<std::uint8_t, kHeaderReplySize> header{};
        const bool mode2 = ReadHeader(track.Start, header) && HeaderMode{header[0]} == HeaderMode::Mode2;
        track.Kind = mode2 ? TrackKind::Mode2Mixed : TrackKind::Mode1;
    }
}

std::optional<TTrackEntry> TCDRomDevice::GetTrackInfo(std::uint8_t number, std::uint32_t flags)
{
    const int index = number - 1;
    if (!TrackTable::HasIndex(index))
        return std::nullopt;

    TTrackEntry& track = tracks[index];
    if (track.Session == 0)
        track.Session = 1;

    if ((flags & kLayoutGaps) != 0) {
        const int count = CountTracks(tracks);
        if (track.PreGap == kGapUnknown)
            DeterminePreGap(index, flags);
        // The next track's pre-gap comes off this one's length.
        if (count >= number && tracks[index + 1].PreGap == kGapUnknown)
            DeterminePreGap(index + 1, flags);
        if (track.PostGap == kGapUnknown)
            DeterminePostGap(count - 1, index, flags);
    }
    if ((flags & kLayoutIsrc) != 0)
        track.IsrcValid = ReadISRC(tracks.DiscNumber(track.Number), track.Isrc);
    return track;
}

void TCDRomDevice::AdjustTrackLengths(const TDiscLayout& layout, std::uint32_t flags)
{
    constexpr std::int32_t kRunOutSectors = 2;

    for (int index = 0; index < layout.TrackCount; ++index) {
        TTrackEntry& track = tracks[index];
        if (track.Kind != TrackKind::Audio)
            continue;
        if ((flags & kAdjustPauses) != 0 && index > 0 && tracks.RuleSession(index - 1) == tracks.RuleSession(index)) {
            track.PreGap += kStandardGap;
            track.Length -= kStandardGap;
        }
        track.PostGap += kRunOutSectors;
        track.Length -= kRunOutSectors;
    }
}

void TCDRomDevice::NormalizeDiscLayout(TDiscLayout& layout)
{
    layout.TrackCount = std::min<int>(layout.TrackCount, kMaxTrackNumber);
    layout.SessionCount = std::clamp<int>(layout.SessionCount, 1, kMaxTrackNumber);
    layout.Capacity = std::max(layout.Capacity, 0);
    layout.NextWritable = std::max(layout.NextWritable, 0);
    layout.FreeBlocks = std::max(layout.FreeBlocks, 0);

    for (int index = 0; index < layout.TrackCount && tracks[index].Number != 0; ++index) {
        TTrackEntry& track = tracks[index];
        track.Number = index + 1;
        track.Session = std::clamp<int>(track.Session, 1, layout.SessionCount);
        tracks.PutInOrder(index);
        track.Start = std::max(track.Start, 0);
        track.Length = std::max(track.Length, 0);
        track.PreGap = NormalGap(track.PreGap);
        track.PostGap = NormalGap(track.PostGap);
    }
}

} // namespace drive
