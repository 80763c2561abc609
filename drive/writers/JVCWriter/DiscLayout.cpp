#include "drive/cd/Subchannel.h"
#include "drive/writers/JVCWriter/JVCWriter.h"
#include "drive/writers/VendorWriter/VendorLayout.h"

namespace drive {
namespace {

/// Reads the program memory area, in which a disc lists its tracks until their session is closed.
constexpr Op kReadPma{0xC4};
constexpr std::size_t kPmaDescriptorSize = 10;
constexpr std::uint8_t kAdrPmaTrack = 1;
constexpr std::uint8_t kAdrPmaDisc = 2;

// These drives give every number of the full TOC in BCD.

int SessionOf(ReplyView descriptor)
{
    return BCDToByte(descriptor.U8(0));
}

std::optional<int> TrackOf(ReplyView descriptor)
{
    const int number = BCDToByte(descriptor.U8(3));
    return IsTrackNumber(number) ? std::optional(number) : std::nullopt;
}

std::int32_t AddressOf(ReplyView descriptor)
{
    return BcdFrames(descriptor, 8) - kMsfOffset;
}

void FillEntry(TTrackEntry& track, int number, int session, std::uint8_t adrControl, bool isXADisc)
{
    NumberTrack(track, number);
    track.Session = static_cast<std::uint8_t>(session);
    track.Control = adrControl & 0x0F;
    if ((track.Control & kControlData) == 0)
        track.Kind = TrackKind::Audio;
    else
        track.Kind = isXADisc ? TrackKind::Mode2Mixed : TrackKind::Mode1;
}

} // namespace

Result TJVCWriter::ReadVendorLayout(TDiscLayout& layout, std::uint32_t flags)
{
    if (const auto toc = ReadFullTOC(kLongFullTocSize))
        TakeFullToc(layout, *toc);
    else
        layout.DiscStatus = kDiscAppendable;
    if (layout.DiscStatus == kDiscAppendable)
        ReadOpenSession(layout);
    if (layout.TrackCount == 0 && layout.SessionCount == 1)
        layout.DiscStatus = kDiscEmpty;

    const bool spaceKnown = ReadSpace(layout);
    SettleDiscType(layout);
    for (int index = 0; index < layout.TrackCount; ++index)
        DetermineGaps(layout.TrackCount - 1, index, flags);
    ReadAllIsrcs(layout, flags);
    ReadDiscUpc(layout, flags);
    return ResultOf(spaceKnown);
}

void TJVCWriter::TakeFullToc(TDiscLayout& layout, const Reply& toc)
{
    const std::vector<ReplyView> descriptors = FullTocDescriptors(toc);
    layout.SessionCount = BoundedCount(toc.U8(3) - toc.U8(2) + 1);
    layout.DiscStatus = kDiscComplete;
    for (const ReplyView descriptor : descriptors) {
        if (descriptor.U8(3) == kPointFirstTrack && SessionOf(descriptor) == toc.U8(2))
            layout.DiscType = descriptor.U8(9);
    }
    const bool isXADisc = layout.DiscType != kDiscTypeCdRom && layout.DiscType != kDiscTypeAudio;

    // A session's lead-out may be listed ahead of its last track, so lengths are worked out afterwards.
    std::vector<std::pair<int, std::int32_t>> trackEnds;
    for (std::size_t i = 0; i < descriptors.size() && SessionOf(descriptors[i]) <= layout.SessionCount; ++i) {
        const ReplyView descriptor = descriptors[i];
        const std::uint8_t point = descriptor.U8(3);
        if (const auto number = TrackOf(descriptor)) {
            FillEntry(tracks.Track(*number), *number, SessionOf(descriptor), descriptor.U8(1), isXADisc);
            tracks.Track(*number).Start = AddressOf(descriptor);
            if (i + 1 < descriptors.size() && TrackOf(descriptors[i + 1]))
                trackEnds.emplace_back(*number, AddressOf(descriptors[i + 1]));
        } else if (point == kPointLastTrack) {
            layout.TrackCount = BoundedCount(BCDToByte(descriptor.U8(8)));
        } else if (point == kPointLeadOut) {
            trackEnds.emplace_back(layout.TrackCount, AddressOf(descriptor));
        } else if (point == kPointNextSession && SessionOf(descriptor) == layout.SessionCount) {
            layout.DiscStatus = kDiscAppendable;
            layout.NextWritable = BcdFrames(descriptor, 4);
        }
    }
    for (const auto& [number, end] : trackEnds)
        tracks.Track(number).Length = end - tracks.Track(number).Start;
}

// Whatever tracks the TOC does not have make up one further session.
void TJVCWriter::ReadOpenSession(TDiscLayout& layout)
{
    const auto pma = Receive(Cdb10(kReadPma).Be16(7, kLongFullTocSize), kLongFullTocSize);
    if (!pma)
        return;

    const std::uint8_t openSession = BoundedCount(layout.SessionCount + 1);
    for (const ReplyView descriptor : pma->View().Descriptors(kTocHeaderSize, kPmaDescriptorSize, pma->Be16(0) - 2)) {
        const int adr = descriptor.U8(0) >> 4;
        const std::uint8_t number = BCDToByte(descriptor.U8(2));
        if (adr == kAdrPmaDisc)
            layout.DiscType = descriptor.U8(4);
        if (adr != kAdrPmaTrack || !IsTrackNumber(number))
            continue;

        layout.TrackCount = number;
        TTrackEntry& track = tracks.Track(number);
        if (track.Session != 0)
            continue;
        layout.DiscStatus |= kDiscSessionOpen;
        layout.SessionCount = openSession;
        layout.NextWritable = BcdFrames(descriptor, 3);
        FillEntry(track, number, openSession, descriptor.U8(0), layout.DiscType == kDiscTypeXA);
        track.Start = BcdFrames(descriptor, 7) - kMsfOffset;
        track.Length = layout.NextWritable - kMsfOffset - track.Start;
    }
}

bool TJVCWriter::ReadSpace(TDiscLayout& layout)
{
    // Any page would do: it is the number of blocks in the block descriptor that is wanted.
    auto list = SensePage(ModeForm::Six, kErrorRecoveryPage, 20);
    if (list)
        layout.Capacity = list->List().Be24(5);

    if (DiscState(layout) != kDiscComplete) {
        layout.FreeBlocks = layout.Capacity - (DiscState(layout) == kDiscAppendable ? layout.NextWritable : 0);
        return list.has_value();
    }

    const auto capacity = ReadCapacity();
    if (capacity)
        layout.Capacity = capacity->Be32(0) + 1;
    return list && capacity;
}

// A type that the disc does not state, or that means nothing to the host, follows from the first track.
void TJVCWriter::SettleDiscType(TDiscLayout& layout)
{
    if (layout.TrackCount == 0)
        return;

    const std::uint8_t type = layout.DiscType;
    const bool known = type == kDiscTypeCdRom || type == kDiscTypeAudio || type == kDiscTypeCdI || type == kDiscTypeXA;
    if (!known && tracks[0].Kind != TrackKind::None)
        layout.DiscType = tracks[0].Kind == TrackKind::Mode2Mixed ? kDiscTypeXA : kDiscTypeCdRom;
    RecogniseAudioDisc(layout);
}

} // namespace drive
