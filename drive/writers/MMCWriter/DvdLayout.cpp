#include "drive/writers/MMCWriter/DvdLayout.h"

#include "drive/cd/Subchannel.h"
#include "drive/writers/MMCWriter/MediumInformation.h"

namespace drive {
namespace {

/// Every DVD track is shown as Mode 1 data of the first session, without gaps.
TTrackEntry DataEntry(int number, std::int32_t start, std::int32_t length, bool blank = false)
{
    return {.Number = static_cast<std::uint8_t>(number),
            .Session = 1,
            .Control = kControlData,
            .Kind = blank ? TrackKind::None : TrackKind::Mode1,
            .Status = blank ? kTrackBlank : std::uint8_t{0},
            .Start = start,
            .Length = length};
}

/// A command that fails leaves what has been gathered so far, unless it is the one that tells a written disc from an
/// empty one.
class DvdLayoutReader
{
public:
    DvdLayoutReader(TCDRDevice& device, TDiscLayout& layout, TrackTable& tracks)
        : device(device), layout(layout), tracks(tracks)
    {}

    Result ReadDvdRom()
    {
        if (ReadCapacity()) {
            layout.Erasable = true;
            ShowOneTrack(kDiscComplete);
        }
        return Result::Done;
    }

    Result ReadDvdRam()
    {
        const auto capacities = device.ReadFormatCapacities();
        if (!capacities)
            return Result::Done;
        layout.Capacity = layout.TotalCapacity = FindFormatCapacity(*capacities, kFormatFull);
        layout.Erasable = true;
        ShowOneTrackUnlessBlank(0);
        return Result::Done;
    }

    Result ReadDvdPlusRw()
    {
        layout.Capacity = layout.TotalCapacity = layout.FreeBlocks = kDvdPlusCapacity;
        layout.Erasable = true;
        const auto disc = QueryDisc(device);
        if (!disc)
            return Result::DeviceError;

        if (disc->backgroundFormat == BackgroundFormat::Complete) {
            ShowOneTrackUnlessBlank(0);
        } else if (disc->backgroundFormat != BackgroundFormat::Never) {
            if (const auto track = QueryTrack(device, 1); track && track->size != 0) {
                layout.Capacity = track->size;
                ShowOneTrackUnlessBlank(layout.TotalCapacity - layout.Capacity);
            }
        }
        return Result::Done;
    }

    Result ReadDvdR()
    {
        const auto disc = QueryDisc(device);
        if (!disc)
            return Result::DeviceError;
        layout.DiscStatus = disc->stateBits;
        layout.Erasable = disc->erasable;

        if (const auto last = QueryTrack(device, disc->lastTrack)) {
            layout.Capacity = last->start + last->size;
            if (layout.DiscStatus != kDiscEmpty)
                TakeDvdRState(*last);
            else if (layout.Capacity == 0)
                layout.Capacity = last->freeBlocks;
        }

        if (layout.DiscStatus == kDiscEmpty) {
            layout.FreeBlocks = layout.Capacity;
            return Result::Done;
        }
        if (layout.DiscStatus == kDiscComplete)
            ReadCapacity();
        ReadDvdRTracks(*disc);
        return Result::Done;
    }

    Result ReadDvdRw()
    {
        const auto medium = QueryDvdRw(device);
        if (!medium)
            return Result::NotReady;

        const DvdRwState state = medium->State();
        layout.Erasable = true;
        layout.TotalCapacity = medium->capacity;
        layout.FormatState = static_cast<std::uint16_t>(state);
        if (state >= DvdRwState::OverwriteOpen)
            ReadRestrictedOverwrite(*medium);
        else if (state != DvdRwState::Blank)
            ReadSequential(*medium);
        else if (medium->disc.status == DiscStatus::Empty)
            layout.FreeBlocks = medium->capacity;
        return Result::Done;
    }

    Result ReadDvdPlusR()
    {
        const auto disc = QueryDisc(device);
        if (!disc)
            return Result::DeviceError;
        layout.DiscStatus = disc->stateBits;
        layout.Capacity = layout.TotalCapacity = layout.FreeBlocks = kDvdPlusCapacity;
        layout.TrackCount = BoundedTrackCount(disc->lastTrack);
        layout.SessionCount = disc->SessionsLow();

        if (disc->status == DiscStatus::Appendable) {
            ReadAppendableDvdPlusR(*disc);
        } else if (disc->status == DiscStatus::Complete) {
            layout.FreeBlocks = 0;
            ReadCapacity();
        } else if (disc->status == DiscStatus::Empty) {
            layout.TrackCount = 0;
            layout.SessionCount = 1;
            if (const auto track = QueryTrack(device, 1))
                layout.Capacity = layout.TotalCapacity = layout.FreeBlocks = track->freeBlocks;
        }

        for (int number = 1; number <= BoundedTrackCount(disc->lastTrack); ++number) {
            if (const auto track = QueryTrack(device, number)) {
                const std::int32_t length = number == disc->lastTrack ? layout.Capacity - track->start : track->size;
                tracks.Track(number) = DataEntry(number, track->start, length);
            }
        }
        return Result::Done;
    }

private:
    bool ReadCapacity()
    {
        const auto reply = device.ReadCapacity();
        if (reply)
            layout.Capacity = reply->Be32(0) + 1;
        return reply.has_value();
    }

    void ShowOneTrack(std::uint8_t status)
    {
        layout.DiscStatus = status;
        layout.TrackCount = 1;
        tracks.Track(1) = DataEntry(1, 0, layout.Capacity);
    }

    /// A medium that can be overwritten is never empty by itself. It counts as empty while it holds no file system.
    void ShowOneTrackUnlessBlank(std::int32_t freeWhenWritten)
    {
        const bool blank = device.IsSector16Blank();
        layout.FreeBlocks = blank ? layout.Capacity : freeWhenWritten;
        if (!blank)
            ShowOneTrack(kDiscAppendable);
    }

    void TakeDvdRState(const TrackInformation& last)
    {
        layout.FreeBlocks = last.freeBlocks;
        layout.NextWritable = last.nextWritable;
        if (last.freeBlocks == 0)
            layout.DiscStatus = kDiscComplete;
        else
            layout.DiscStatus = kDiscAppendable | (last.nextWritable != 0 ? kDiscSessionOpen : 0);
    }

    /// Shows the first track and those of the last two sessions; the first reaches over any that lie between.
    void ReadDvdRTracks(const DiscInformation& disc)
    {
        const std::int32_t written = layout.Capacity - layout.FreeBlocks;
        int count = 0;
        for (int number = 1; number <= disc.lastTrack && count < kMaxTrackNumber; ++number) {
            const auto track = QueryTrack(device, number, kLongTrackInformationSize);
            if (!track)
                break;
            if (number > 1 && track->session < disc.sessions - 1)
                continue;

            TTrackEntry& previous = tracks.Track(count);
            previous.Length = track->start - previous.Start;
            tracks.Track(count + 1) = DataEntry(count + 1, track->start, 0, track->blank);
            if (number < disc.lastTrack || track->start < written)
                ++count;
        }

        TTrackEntry& last = tracks.Track(count);
        last.Length = written - last.Start;
        layout.TrackCount = BoundedTrackCount(count);
    }

    void ReadRestrictedOverwrite(const DvdRwInformation& medium)
    {
        layout.Capacity = medium.capacity;
        ShowOneTrack(kDiscAppendable);
        if (device.IsSector16Blank()) {
            layout.DiscStatus = kDiscEmpty;
            layout.TrackCount = 0;
            layout.FreeBlocks = medium.capacity;
            layout.Capacity = 0;
        }

        if (medium.State() == DvdRwState::OverwriteOpen) {
            layout.DiscStatus |= kDiscSessionOpen;
            tracks.Track(1).Length = layout.NextWritable = medium.lastTrack.nextWritable;
        } else if (medium.State() == DvdRwState::OverwriteGrowable) {
            // Only the formatted part takes writes, until a format grows it.
            tracks.Track(1).Length = medium.capacity - medium.growable;
            layout.FreeBlocks = std::min(layout.FreeBlocks, tracks.Track(1).Length);
        }
    }

    void ReadSequential(const DvdRwInformation& medium)
    {
        const TrackInformation& last = medium.lastTrack;
        layout.TrackCount = BoundedTrackCount(medium.trackCount);
        layout.SessionCount = medium.disc.SessionsLow();
        layout.DiscStatus = medium.disc.status == DiscStatus::Complete ? kDiscComplete : kDiscAppendable;
        if (last.nextWritableValid) {
            layout.DiscStatus |= kDiscSessionOpen;
            layout.Capacity = last.start;
            layout.FreeBlocks = last.freeBlocks;
            layout.NextWritable = last.nextWritable;
        } else if (ReadCapacity() && layout.DiscStatus == kDiscAppendable) {
            layout.FreeBlocks = layout.TotalCapacity - layout.Capacity;
        }

        for (int number = 1; number <= layout.TrackCount; ++number) {
            const auto track = QueryTrack(device, number);
            if (!track)
                continue;
            tracks.Track(number) = DataEntry(number, track->start, track->size, track->blank);
            if (TTrackEntry& previous = tracks.Track(number - 1); previous.Length == 0)
                previous.Length = track->start - previous.Start;
        }
        if (TTrackEntry& entry = tracks.Track(layout.TrackCount); entry.Length == 0) {
            entry.Length = last.nextWritableValid ? last.nextWritable - last.start
                                                  : layout.Capacity - layout.FreeBlocks - entry.Start;
        }
    }

    void ReadAppendableDvdPlusR(const DiscInformation& disc)
    {
        const int listed = disc.LastTrackLow() - disc.firstTrack + 1;
        int count = listed - (disc.lastSession == SessionState::Empty ? 1 : 0);
        if (const auto last = QueryTrack(device, count); last && last->blank && !last->reserved && last->damaged)
            --count;
        layout.TrackCount = BoundedTrackCount(count);
        layout.DiscStatus = kDiscAppendable | (disc.lastSession == SessionState::Incomplete ? kDiscSessionOpen : 0);

        const auto next = QueryTrack(device, listed + (disc.lastSession == SessionState::Damaged ? 1 : 0));
        if (!next)
            return;
        const bool writable = next->nextWritableValid;
        layout.Capacity = layout.TotalCapacity = (writable ? next->nextWritable : next->start) + next->freeBlocks;
        layout.NextWritable = writable ? next->nextWritable : 0;
        layout.FreeBlocks = writable ? next->freeBlocks : 0;
    }

    TCDRDevice& device;
    TDiscLayout& layout;
    TrackTable& tracks;
};

} // namespace

Result ReadDvdLayout(TCDRDevice& device, TDiscLayout& layout, TrackTable& tracks)
{
    DvdLayoutReader reader(device, layout, tracks);
    switch (layout.MediaType) {
    case TMediaType::DvdR:
        return reader.ReadDvdR();
    case TMediaType::DvdRw:
        return reader.ReadDvdRw();
    case TMediaType::DvdPlusR:
        return reader.ReadDvdPlusR();
    case TMediaType::DvdPlusRw:
        return reader.ReadDvdPlusRw();
    case TMediaType::DvdRam:
        return reader.ReadDvdRam();
    default:
        return reader.ReadDvdRom();
    }
}

} // namespace drive
