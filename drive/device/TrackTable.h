#pragma once

#include "drive/api/ReaderRecords.h"

namespace drive {

/// The tracks of the medium, slot k holding track k + 1. Drives and hosts name any number, so every slot can be asked
/// for: one outside the table reads as zeros, and what is written to it is lost.
class TrackTable
{
public:
    static constexpr int kSlots = 100;

    static constexpr bool HasIndex(int index) { return index >= 0 && index < kSlots; }

    TTrackEntry& operator[](int index) { return HasIndex(index) ? entries[index] : outside = {}; }
    TTrackEntry& Track(int number) { return (*this)[number - 1]; }

    /// The number that the disc gives the track that is `number` here. The table numbers from 1 and leaves out empty
    /// tracks, but a drive knows a track, and writes it into the sub-channel, by the disc's number.
    std::uint8_t DiscNumber(std::uint8_t number) const
    {
        const int index = number - 1;
        return HasIndex(index) && discNumbers[index] != 0 ? discNumbers[index] : number;
    }

    void SetDiscNumber(int number, std::uint8_t onDisc)
    {
        if (HasIndex(number - 1))
            discNumbers[number - 1] = onDisc;
    }

    /// The session in which the gap and length rules take the track at `index` to lie.
    std::uint8_t RuleSession(int index)
    {
        return HasIndex(index) && inFirstSessionByRule[index] ? 1 : (*this)[index].Session;
    }

    /// Whether the rules take every track to be in session 1 once the layout is put in order. They did with the
    /// reader's own layout while it counted one session, and images made so far have the gaps and lengths that they
    /// gave it then. The tracks keep their own sessions all the same.
    void SetOneSessionByRule(bool one) { oneSessionByRule = one; }

    /// The layout has been put in order up to the track at `index`.
    void PutInOrder(int index)
    {
        if (oneSessionByRule && HasIndex(index))
            inFirstSessionByRule[index] = true;
    }

    void Clear()
    {
        entries = {};
        discNumbers = {};
        inFirstSessionByRule = {};
        oneSessionByRule = false;
    }

private:
    std::array<TTrackEntry, kSlots> entries{};
    std::array<std::uint8_t, kSlots> discNumbers{}; ///< 0 where the disc's number is the table's
    std::array<bool, kSlots> inFirstSessionByRule{};
    bool oneSessionByRule = false;
    TTrackEntry outside{};
};

// The sectors between the last track of a session and the first of the next, not counting that one's pre-gap.
constexpr std::int32_t kFirstSessionGap = 11250;
constexpr std::int32_t kLaterSessionGap = 6750;

constexpr std::int32_t GapAfterSession(int session)
{
    return session == 1 ? kFirstSessionGap : kLaterSessionGap;
}

/// The usual pause before a track: two seconds.
constexpr std::int32_t kStandardGap = 150;

/// The mode in which the sectors of such a track are read when nobody asks for another.
constexpr TSectorMode NaturalSectorMode(TrackKind kind)
{
    switch (kind) {
    case TrackKind::Audio:
        return TSectorMode::Audio;
    case TrackKind::Mode2Formless:
        return TSectorMode::Mode2Formless;
    case TrackKind::Mode2Form1:
    case TrackKind::Mode2Form2:
    case TrackKind::Mode2Mixed:
        return TSectorMode::Mode2Mixed;
    default:
        return TSectorMode::Mode1;
    }
}

} // namespace drive
