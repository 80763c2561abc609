#include "drive/device/recorder/CueSheet.h"

#include <algorithm>
#include <stdexcept>

namespace drive {

std::span<const TCueSheetTrack> TracksOf(const TCueSheet& sheet)
{
    return std::span(sheet.Tracks).first(std::min<std::size_t>(sheet.NumOfTracks, kMaxCueSheetTracks));
}

const TCueSheetTrack& TrackAt(const TCueSheet& sheet, std::size_t index)
{
    const auto tracks = TracksOf(sheet);
    if (index >= tracks.size())
        throw std::out_of_range("the cue sheet has no such track");
    return tracks[index];
}

const TCueSheetTrack& FirstTrack(const TCueSheet& sheet)
{
    return TrackAt(sheet, 0);
}

const TCueSheetTrack& LastTrack(const TCueSheet& sheet)
{
    return TrackAt(sheet, TracksOf(sheet).size() - 1);
}

std::span<std::int32_t> IndexPositions(const TCueSheetTrack& track)
{
    std::int32_t* const positions = track.IndexArray;
    return {positions, positions ? track.NumOfIndexs : std::size_t{0}};
}

std::int32_t IndexStart(const TCueSheetTrack& track, int index)
{
    constexpr int kFirstListedIndex = 2;
    const auto positions = IndexPositions(track);
    const int slot = index - kFirstListedIndex;
    return BodyStart(track) + (slot >= 0 && slot < std::ssize(positions) ? positions[slot] : 0);
}

bool NumbersFitACd(const TCueSheet& sheet)
{
    const auto isTrackNumber = [](int number) { return number >= 1 && number <= kMaxTrackNumber; };
    const auto fits = [&](const TCueSheetTrack& track) {
        return isTrackNumber(track.TrackNr) && LastIndex(track) <= kMaxIndexNumber;
    };
    const auto tracks = TracksOf(sheet);
    return std::ranges::all_of(tracks, fits) &&
           (tracks.empty() || isTrackNumber(tracks.front().TrackNr + static_cast<int>(tracks.size()) - 1));
}

} // namespace drive
