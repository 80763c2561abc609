#include "drive/writers/VendorWriter/TrackInfoWriter.h"

#include "drive/cd/ByteOrder.h"

namespace drive {
namespace {

constexpr Op kFirstWritableAddress{0xE2};
constexpr Op kFixation{0xE9};

constexpr std::uint8_t kSessionReplySize = 12;

} // namespace

std::uint8_t SenseTestWriteBit(TBlockDevice& device)
{
    constexpr std::uint8_t kTestWriteBit = 0x01;
    const auto page = device.SensePage(ModeForm::Six, kDriveControlPage, kDriveControlSize);
    return page ? page->ListByte(kSensedPageOffset + 3) & kTestWriteBit : 0;
}

TTrackInfoWriter::TTrackInfoWriter(const DriveIdentity& identity, const TDriverInfo& entry,
                                   const ReadDefaults& defaults, const WriteOffer& offer,
                                   const TrackInfoDialect& dialect)
    : TVendorWriter(identity, entry, defaults, offer), dialect(dialect)
{}

bool TTrackInfoWriter::OpenTrack(DataForm form, bool mixedForms)
{
    return Execute(Cdb10(kWriteTrack).U8(6, static_cast<std::uint8_t>(form)).Bit(9, 6, mixedForms));
}

Result TTrackInfoWriter::Fixate(std::uint8_t discType, bool openNext)
{
    if (testWrite && !dialect.fixatesInTestWrite)
        return Result::Done;
    return ResultOf(Execute(Cdb10(kFixation).U8(8, FixationByte(TocTypeOf(discType), openNext))));
}

std::uint8_t TTrackInfoWriter::TocTypeOf(std::uint8_t discType) const
{
    switch (discType) {
    case kDiscTypeCdRom:
        return IsAmong(cueSheet.Tracks[0].SectorMode, dialect.audioDiscModes) ? kTocAudio : kTocCdRom;
    case kDiscTypeAudio:
        return kTocAudio;
    case kDiscTypeCdI:
        return kTocCdI;
    case kDiscTypeXA:
        return dialect.tocXA;
    default:
        return dialect.tocUnknown;
    }
}

// A drive without a motor for its tray refuses the load, and the user closes it.
Result TTrackInfoWriter::Reload()
{
    if (!Eject())
        return Result::DeviceError;
    Load();
    return Result::Done;
}

bool TTrackInfoWriter::ReadSessionsAndTracks(TDiscLayout& layout, std::uint32_t flags)
{
    if (!CountSessions(layout) && dialect.tocIsEssential)
        return false;
    const std::optional<int> counted = CountTracks(layout);
    if (!counted && dialect.tocIsEssential)
        return false;
    if (!dialect.capacityComesLast)
        ReadDiscCapacity(layout);

    const int nextTrack = counted.value_or(1);
    if (nextTrack == 0) {
        layout.FreeBlocks = layout.Capacity;
        return true;
    }

    ReadFreeBlocks(layout, nextTrack);
    AssignSessions(layout);
    for (int number = 1; number <= layout.TrackCount; ++number) {
        if (!ReadTrack(number, flags))
            return false;
    }
    return true;
}

/// False when the drive names an unfinished session and then refuses to describe it.
bool TTrackInfoWriter::CountSessions(TDiscLayout& layout)
{
    const auto header = QueryToc(*this, {Op::ReadToc, kTocHeaderSize, dialect.sessionControl});
    if (!header)
        return true;

    const std::uint8_t unfinished = header->U8(3);
    layout.SessionCount = BoundedCount(header->U8(2) + (unfinished != 0 ? 1 : 0));
    if (unfinished == 0)
        return true;

    const auto session = QuerySession(unfinished);
    if (session && ShowsOpenSession(*session))
        layout.DiscStatus = kDiscSessionOpen;
    return session.has_value();
}

/// Yields the number that a further track would get, or 0 for a disc without tracks.
std::optional<int> TTrackInfoWriter::CountTracks(TDiscLayout& layout)
{
    const auto header = QueryToc(*this, {Op::ReadToc, kTocHeaderSize});
    if (!header)
        return std::nullopt;

    const int first = header->U8(2);
    const int last = header->U8(3);
    if (first == 0 || last == 0)
        return 0;
    layout.TrackCount = BoundedCount(last - first + 1);
    return last + 1;
}

std::optional<Reply> TTrackInfoWriter::QuerySession(int session)
{
    return QueryToc(*this, {Op::ReadToc, kSessionReplySize, dialect.sessionControl}, session);
}

void TTrackInfoWriter::AssignSessions(TDiscLayout& layout)
{
    int index = 0;
    for (int session = 1; session <= layout.SessionCount; ++session) {
        for (const int end = BoundedCount(ReadSessionEnd(layout, session)); index < end; ++index)
            tracks[index].Session = static_cast<std::uint8_t>(session);
    }
}

void TTrackInfoWriter::ReadFreeBlocks(TDiscLayout& layout, int nextTrack)
{
    const auto info = QueryTrackInfo(*this, nextTrack);
    if (info && info->U8(0) == dialect.trackInfoLength)
        layout.FreeBlocks = info->Be24(13);
}

bool TTrackInfoWriter::ReadTrack(int number, std::uint32_t flags)
{
    constexpr std::uint8_t kLengthWithMode = 11;

    TTrackEntry& track = tracks.Track(number);
    NumberTrack(track, number);
    const auto info = QueryTrackInfo(*this, number, dialect.trackInfoSize);
    if (!info ||
        !(dialect.takesShortTrackInfo ? info->U8(0) >= kLengthWithMode : info->U8(0) == dialect.trackInfoLength))
        return false;

    TakeTrackInfo(track, *info);
    if (dialect.lengthsSpanSessions && track.Session < tracks.Track(number + 1).Session)
        track.Length -= GapAfterSession(track.Session) + kStandardGap;
    ReadTrackIsrc(number, flags);
    return true;
}

// Only a drive that sends the raw block length with its least significant byte first is taken to count in such blocks.
void TTrackInfoWriter::ReadDiscCapacity(TDiscLayout& layout, std::uint8_t cdbByte8)
{
    constexpr std::size_t kReplySize = 8;
    const auto reply = Receive(Cdb10(Op::ReadCapacity).U8(8, cdbByte8), kReplySize);
    if (!reply)
        return;

    std::int64_t capacity = reply->Be32(0);
    if (SwapDWord(reply->Be32(4)) == kRawSectorSize)
        capacity = capacity * std::int64_t{kUserDataSize} / std::int64_t{kRawSectorSize};
    layout.Capacity = static_cast<std::int32_t>(capacity);
}

void TTrackInfoWriter::ReadNextWritable(TDiscLayout& layout)
{
    constexpr std::uint8_t kReplySize = 6;
    const auto reply = Receive(Cdb10(kFirstWritableAddress).U8(3, 1).U8(8, kReplySize), kReplySize);
    if (reply && reply->U8(0) == kReplySize - 1)
        layout.NextWritable = reply->Be32(1);
}

bool TTrackInfoWriter::TakeMediumType(TDiscLayout& layout, std::uint8_t mediumType)
{
    layout.DiscType = DiscTypeOf(mediumType);
    if ((mediumType & kMediumWritable) == 0) {
        layout.DiscStatus = kDiscComplete;
        return false;
    }
    if (layout.TrackCount == 0)
        return false;
    layout.DiscStatus |= kDiscAppendable;
    return true;
}

std::uint8_t TTrackInfoWriter::DiscTypeOf(std::uint8_t mediumType)
{
    constexpr std::uint8_t kMediumHasAudio = 0x04;
    switch (mediumType & kMediumKindMask) {
    case kMediumAudio:
        return (mediumType & kMediumHasAudio) != 0 ? kDiscTypeAudio : kDiscTypeCdRom;
    case kMediumData:
        return tracks[0].Kind == TrackKind::Mode1 ? kDiscTypeCdRom : kDiscTypeXA;
    case kMediumXA:
        return kDiscTypeXA;
    default:
        return kDiscTypeCdI;
    }
}

} // namespace drive
