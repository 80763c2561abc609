#pragma once

#include "drive/api/RecorderRecords.h"

#include <span>

// What follows from a host's cue sheet. A track lies on the disc like this:
//
//   TrackStart       BodyStart                            BodyEnd           TrackEnd
//   | PreGapLength   | TrackLength                        | PostGapLength   |
//   | index 0        | index 1    | index 2    | ...

namespace drive {

/// The entries in use.
std::span<const TCueSheetTrack> TracksOf(const TCueSheet& sheet);

// These three throw when there is no such track, which the routines that a host calls answer with NotPossible.
const TCueSheetTrack& TrackAt(const TCueSheet& sheet, std::size_t index);
const TCueSheetTrack& FirstTrack(const TCueSheet& sheet);
const TCueSheetTrack& LastTrack(const TCueSheet& sheet);

constexpr std::int32_t BodyStart(const TCueSheetTrack& track)
{
    return track.TrackStart + track.PreGapLength;
}

constexpr std::int32_t BodyEnd(const TCueSheetTrack& track)
{
    return BodyStart(track) + track.TrackLength;
}

constexpr std::int32_t TrackEnd(const TCueSheetTrack& track)
{
    return BodyEnd(track) + track.PostGapLength;
}

/// Where indexes 2 and up begin, counted from index 1. A count without an array holds none.
std::span<std::int32_t> IndexPositions(const TCueSheetTrack& track);

/// The LBA at which an index begins. One that has no position begins with index 1.
std::int32_t IndexStart(const TCueSheetTrack& track, int index);

/// The highest index that a CD's sub-channel can carry, in BCD.
constexpr int kMaxIndexNumber = 99;

/// The number of the track's last index: indexes run from 1, and each position begins one more. A count without an
/// array numbers as many, since the drive is told of each.
constexpr int LastIndex(const TCueSheetTrack& track)
{
    return 1 + track.NumOfIndexs;
}

/// Whether a CD can carry every number that the sheet gives: each track's own, those that a lead-in counts on from the
/// first, and the indexes up to the last of each track. All lie between 1 and 99.
bool NumbersFitACd(const TCueSheet& sheet);

/// The session format of the write parameters page and of the lead-in.
constexpr std::uint8_t SessionFormat(std::uint8_t discType)
{
    return discType & (kDiscTypeCdI | kDiscTypeXA);
}

constexpr bool WantsUnderrunProtection(const TCueSheet& sheet)
{
    return (sheet.WriteFlags & kWriteUnderrunProtection) != 0;
}

} // namespace drive
