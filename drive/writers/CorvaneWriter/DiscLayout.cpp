#include "drive/cd/Subchannel.h"
#include "drive/writers/CorvaneWriter/CorvaneWriter.h"
#include "drive/writers/VendorWriter/VendorLayout.h"

namespace drive {
namespace {

/// Leaves the start of the last possible lead-out in `FreeBlocks`, for `SettleSpace`.
void TakeDiscPage(TDiscLayout& layout, const ModePage& disc)
{
    constexpr Msf kNoTime{0xFF, 0xFF, 0xFF};

    layout.DiscType = disc.U8(3);
    layout.TrackCount = BoundedCount(disc.U8(5) - disc.U8(4) + 1);
    layout.SessionCount = BoundedCount(disc.U8(6));
    layout.FreeBlocks = disc.Time(13) == kNoTime ? 0 : MSFToLBA(disc.Time(13));
    layout.DiscStatus = disc.U8(16) >> 6;
    if (layout.DiscStatus == kDiscEmpty)
        layout.LastLeadIn = disc.Be32(24);
    if (disc.Bit(16, 0))
        layout.DiscStatus |= kDiscSessionOpen;
}

void SettleSpace(TDiscLayout& layout)
{
    switch (DiscState(layout)) {
    case kDiscEmpty:
        layout.Capacity = layout.FreeBlocks;
        layout.DiscStatus = kDiscEmpty;
        break;
    case kDiscAppendable:
        layout.Capacity = layout.FreeBlocks;
        layout.FreeBlocks -= layout.NextWritable;
        break;
    case kDiscComplete:
        layout.FreeBlocks = 0;
        layout.DiscStatus = kDiscComplete;
        break;
    }
}

/// Takes kind and control from the write form that a track was recorded with.
void TakeWriteForm(TTrackEntry& track, std::uint8_t writeForm)
{
    constexpr std::uint8_t kFormMask = 0x3F;
    constexpr std::uint8_t kAudio = 0x00;
    constexpr std::uint8_t kEmphasisedAudio = 0x02;
    constexpr std::uint8_t kData = 0x10;
    constexpr std::uint8_t kMode2 = 0x11;
    constexpr std::uint8_t kXA = 0x12;

    const std::uint8_t form = writeForm & kFormMask;
    if (form == kAudio || form == kEmphasisedAudio)
        track.Kind = TrackKind::Audio;
    else if (form == kData)
        track.Kind = TrackKind::Mode1;
    else if (form == kMode2 || form == kXA)
        track.Kind = TrackKind::Mode2Mixed;

    if ((form & kData) != 0)
        track.Control = kControlData;
    else
        track.Control =
            (form == kEmphasisedAudio ? kControlPreEmphasis : 0) | (writeForm != form ? kControlCopyPermitted : 0);
}

TrackKind DataKindOn(std::uint8_t discType)
{
    if (discType == kDiscTypeCdRom || discType == kDiscTypeAudio)
        return TrackKind::Mode1;
    return discType == kDiscTypeCdI || discType == kDiscTypeXA ? TrackKind::Mode2Mixed : TrackKind::None;
}

} // namespace

Result TCorvaneWriter::ReadVendorLayout(TDiscLayout& layout, std::uint32_t flags)
{
    const auto disc =
        SelectPage(ModePage::BlockDescriptorOnly(kUserDataSize)) ? SenseBarePage(kDiscPage) : std::nullopt;
    if (!disc)
        return Result::DeviceError;
    TakeDiscPage(layout, *disc);

    // Only a disc that was written track by track has track pages.
    const bool hasTrackPages = disc->U8(2) != 0;
    if (!(hasTrackPages ? ReadTracksFromPages(layout, flags) : ReadTracksFromToc(layout, flags)))
        return Result::DeviceError;

    if (const auto capacity = ReadCapacity())
        layout.Capacity = ScaledCapacity(*capacity);
    SettleSpace(layout);
    RecogniseAudioDisc(layout);
    if (layout.DiscStatus != kDiscEmpty)
        DetectGaps(layout, flags);
    ReadDiscUpc(layout, flags);
    return Result::Done;
}

bool TCorvaneWriter::ReadTracksFromPages(TDiscLayout& layout, std::uint32_t flags)
{
    constexpr std::uint8_t kStatusUnwritten = 1;

    const int last = layout.TrackCount;
    for (int number = 1; number <= last; ++number) {
        const auto page = SenseTrackPage(number);
        if (!page)
            return false;

        TTrackEntry& track = tracks.Track(number);
        track.Session = page->U8(6);
        if (number == last && page->U8(7) == kStatusUnwritten) {
            --layout.TrackCount;
            layout.NextWritable = page->Be32(12);
        } else {
            NumberTrack(track, number);
            TakeWriteForm(track, page->U8(4));
            track.Status = page->U8(7);
            track.Start = page->Be32(8);
            track.Length = MSFToLBA(page->Time(29)) - track.Start;
        }
        ReadTrackIsrc(number, flags);
    }
    return true;
}

std::optional<ModePage> TCorvaneWriter::SenseTrackPage(int number)
{
    auto disc = SenseBarePage(kDiscPage);
    return disc && SelectPage(disc->U8(18, number)) ? SenseBarePage(kTrackPage) : std::nullopt;
}

bool TCorvaneWriter::ReadTracksFromToc(const TDiscLayout& layout, std::uint32_t flags)
{
    constexpr TocQuery kTrackAndNext{Op::ReadToc, 20};
    for (std::uint8_t number = 1; number <= layout.TrackCount; ++number) {
        const auto toc = QueryToc(*this, kTrackAndNext, number);
        if (!toc)
            return false;

        TTrackEntry& track = tracks.Track(number);
        NumberTrack(track, number);
        track.Session = 1;
        track.Control = toc->U8(5) & 0x0F;
        track.Kind = (track.Control & kControlData) != 0 ? DataKindOn(layout.DiscType) : TrackKind::Audio;
        track.Start = toc->Be32(8);
        track.Length = toc->Be32(16) - track.Start;
        ReadTrackIsrc(number, flags);
    }
    return true;
}

} // namespace drive
