#include "drive/writers/VendorWriter/VendorLayout.h"

#include "drive/writers/VendorWriter/VendorWriter.h"

namespace drive {
namespace {

constexpr Op kReadTrackInfo{0xE5};

// The formats of READ SUB-CHANNEL
constexpr std::uint8_t kCatalogueFormat = 2;
constexpr std::uint8_t kIsrcFormat = 3;
constexpr std::size_t kCodeOffset = 9;

/// A gap that has not been determined takes up no room.
std::int32_t SectorsOf(std::int32_t gap)
{
    return gap == kGapUnknown ? 0 : gap;
}

} // namespace

void NumberTrack(TTrackEntry& track, int number)
{
    track.Number = static_cast<std::uint8_t>(number);
    track.PreGap = kGapUnknown;
    track.PostGap = kGapUnknown;
}

std::optional<std::uint8_t> SenseMediumType(TBlockDevice& device, std::uint8_t page, std::uint8_t size)
{
    const auto list = device.SensePage(ModeForm::Six, page, size);
    return list ? std::optional(list->ListByte(1)) : std::nullopt;
}

std::optional<Reply> QueryToc(TBlockDevice& device, TocQuery query, int from)
{
    return device.Receive(Cdb10(query.op).U8(6, from).U8(8, query.replySize).U8(9, query.control), query.replySize);
}

std::optional<Reply> QueryTrackInfo(TBlockDevice& device, int number, std::uint8_t size)
{
    return device.Receive(Cdb10(kReadTrackInfo).U8(5, number).U8(8, size), size);
}

std::uint8_t TrackModeOf(const Reply& info)
{
    return info.U8(11) & 0x0F;
}

void DescribeTrack(TTrackEntry& track, const Reply& info)
{
    const std::uint8_t mode = TrackModeOf(info);
    track.Control = info.U8(10) & 0x0F;
    track.Kind = mode == 1 ? TrackKind::Mode1 : mode == 2 ? TrackKind::Mode2Mixed : TrackKind::Audio;
    track.Status = info.Bit(11, 7) ? kTrackIncomplete : 0;
    track.Start = info.Be24(3);
    track.Length = info.Be24(7);
}

std::int32_t ScaledCapacity(const Reply& capacity)
{
    constexpr std::int64_t kUser = kUserDataSize;
    constexpr std::int64_t kRaw = kRawSectorSize;
    const std::int32_t lastLba = capacity.Be32(0);
    switch (capacity.Be32(4)) {
    case kUser:
        return lastLba;
    case kRaw:
        return static_cast<std::int32_t>(lastLba * kRaw / kUser);
    default:
        return static_cast<std::int32_t>(lastLba / kUser * capacity.Be16(4));
    }
}

std::vector<ReplyView> DescriptorsUpToSession(const Reply& fullToc, int lastSession)
{
    std::vector<ReplyView> descriptors = FullTocDescriptors(fullToc);
    const auto beyond = std::ranges::find_if(descriptors, [&](ReplyView next) { return next.U8(0) > lastSession; });
    if (beyond != descriptors.end())
        descriptors.erase(beyond + 1, descriptors.end());
    return descriptors;
}

std::int32_t BcdFrames(ReplyView descriptor, std::size_t at)
{
    return MSFToFrames(FromBCD(descriptor.Time(at)));
}

void DerivePreGap(TrackTable& tracks, int index)
{
    if (!TrackTable::HasIndex(index))
        return;

    TTrackEntry& track = tracks[index];
    if (index == 0) {
        track.PreGap = SectorsOf(track.PreGap) + track.Start + kMsfOffset;
        track.Start = -kMsfOffset;
        return;
    }

    const TTrackEntry& previous = tracks[index - 1];
    std::int32_t previousEnd =
        previous.Start + SectorsOf(previous.PreGap) + previous.Length + SectorsOf(previous.PostGap);
    if (previous.Session < track.Session)
        previousEnd += GapAfterSession(previous.Session);
    track.PreGap = track.Start - previousEnd;
    track.Start = previousEnd;
}

Result TVendorWriter::ReadDiscLayout(TDiscLayout& layout, std::uint32_t flags)
{
    if (!AwaitReady())
        return Result::NotReady;

    tracks.Clear();
    layout = {};
    layout.SessionCount = 1;
    layout.LastLeadIn = -1;
    layout.Erasable = offer.rewritable;
    return ReadVendorLayout(layout, flags);
}

// These drives are asked for less than a reader asks for, and may answer with less still.
std::optional<Reply> TVendorWriter::ReadSubchannelCode(std::uint8_t format, std::uint8_t track)
{
    constexpr std::uint8_t kSubQ = 0x40;
    constexpr std::uint8_t kReplySize = 23;
    constexpr std::uint8_t kLeastDataLength = 19;
    auto reply =
        Receive(Cdb10(Op::ReadSubChannel).U8(2, kSubQ).U8(3, format).U8(6, track).U8(8, kReplySize), kReplySize);
    if (!reply || reply->U8(3) < kLeastDataLength || reply->U8(4) != format || !reply->Bit(8, 7))
        return std::nullopt;
    return reply;
}

void TVendorWriter::ReadTrackIsrc(int number, std::uint32_t flags)
{
    if ((flags & kLayoutIsrc) == 0 || !settings.isrcSupport)
        return;
    if (const auto reply = ReadSubchannelCode(kIsrcFormat, static_cast<std::uint8_t>(number))) {
        TTrackEntry& track = tracks.Track(number);
        reply->CopyTo(kCodeOffset, track.Isrc);
        track.IsrcValid = true;
    }
}

void TVendorWriter::ReadAllIsrcs(const TDiscLayout& layout, std::uint32_t flags)
{
    for (int number = 1; number <= layout.TrackCount; ++number)
        ReadTrackIsrc(number, flags);
}

void TVendorWriter::ReadDiscUpc(TDiscLayout& layout, std::uint32_t flags)
{
    if ((flags & kLayoutUpc) != 0 && settings.upcSupport)
        QueryUpc(layout);
}

void TVendorWriter::QueryUpc(TDiscLayout& layout)
{
    if (const auto reply = ReadSubchannelCode(kCatalogueFormat, 0)) {
        reply->CopyTo(kCodeOffset, layout.Upc);
        layout.UpcValid = true;
    }
}

void TVendorWriter::DetectGaps(const TDiscLayout& layout, std::uint32_t flags)
{
    for (int index = 0; index < layout.TrackCount; ++index)
        DetermineGaps(layout.TrackCount - 1, index, flags & ~kLayoutGapsByRule);
}

void TVendorWriter::DetectPreGapsThenPostGaps(const TDiscLayout& layout, std::uint32_t flags)
{
    if ((flags & kLayoutGaps) == 0)
        return;
    for (int index = 0; index < layout.TrackCount; ++index)
        DetectPreGap(index);
    for (int index = 0; index < layout.TrackCount; ++index)
        DetectPostGap(layout.TrackCount - 1, index);
}

void TVendorWriter::RecogniseAudioDisc(TDiscLayout& layout)
{
    if (layout.DiscType == kDiscTypeCdRom && tracks[0].Kind == TrackKind::Audio)
        layout.DiscType = kDiscTypeAudio;
}

} // namespace drive
