#pragma once

#include "drive/device/CDRomDevice.h"

// What a recorder tells about the medium in it, field by field.

namespace drive {

enum class DiscStatus : std::uint8_t
{
    Empty = 0,
    Appendable = 1,
    Complete = 2,
    Other = 3
};
enum class SessionState : std::uint8_t
{
    Empty = 0,
    Incomplete = 1,
    Damaged = 2,
    Complete = 3
};
enum class BackgroundFormat : std::uint8_t
{
    Never = 0,
    Stopped = 1,
    Running = 2,
    Complete = 3
};

/// The reply to READ DISC INFORMATION.
struct DiscInformation
{
    DiscStatus status;
    SessionState lastSession;
    std::uint8_t stateBits; ///< those two as they are stored
    bool erasable;
    int firstTrack;
    int sessions;  ///< an empty last session counts too
    int lastTrack; ///< so does the invisible track
    BackgroundFormat backgroundFormat;
    std::uint8_t discType;
    std::int32_t leadInField; ///< the start of the last session's lead-in, as it is stored
    Msf leadIn;
    std::uint8_t lastLeadOutHours;
    Msf lastLeadOut; ///< the latest that a lead-out can start

    // The low bytes, which are all there is on a CD.
    std::uint8_t SessionsLow() const { return static_cast<std::uint8_t>(sessions); }
    std::uint8_t LastTrackLow() const { return static_cast<std::uint8_t>(lastTrack); }

    /// The sectors in the first lead-in of a CD; none when `leadIn` is no time within one.
    std::optional<std::int32_t> LeadInLength() const;
};

/// The reply to READ TRACK INFORMATION.
struct TrackInformation
{
    int session; ///< its high byte only comes with a long reply
    std::uint8_t control;
    bool damaged;
    bool reserved;
    bool blank;
    bool packet;
    bool fixedPacket;
    std::uint8_t dataMode;
    bool nextWritableValid;
    std::int32_t start;
    std::int32_t nextWritable;
    std::int32_t freeBlocks;
    std::int32_t size;
};

/// The track that is written next, whatever its number.
constexpr std::uint16_t kInvisibleTrack = 0xFF;

constexpr std::uint8_t kLongTrackInformationSize = 34;

/// A count of tracks that was worked out from a reply, kept to what a layout can hold.
constexpr std::uint8_t BoundedTrackCount(int count)
{
    return static_cast<std::uint8_t>(std::clamp(count, 0, kMaxTrackNumber));
}

std::optional<DiscInformation> QueryDisc(TCDRomDevice& device);
std::optional<TrackInformation> QueryTrack(TCDRomDevice& device, int track,
                                           std::uint8_t replySize = TCDRomDevice::kTrackInformationSize);

// The profiles of a DVD-RW, as GET CONFIGURATION names them
constexpr std::uint8_t kRestrictedOverwriteProfile = 0x13;
constexpr std::uint8_t kSequentialDvdRwProfile = 0x14;

/// `TDiscLayout::FormatState`.
enum class DvdRwState : std::uint16_t
{
    Blank = 0,
    SequentialOpen = 1,
    SequentialAppendable = 2,
    SequentialComplete = 3,
    OverwriteOpen = 16,
    OverwriteGrowable = 17,
    OverwriteFull = 18,
};

/// The answers from which the state of a DVD-RW follows.
struct DvdRwInformation
{
    std::uint8_t profile;
    DiscInformation disc;
    int trackCount;
    TrackInformation lastTrack;
    std::int32_t capacity;
    std::int32_t growable; ///< the sectors that a format could add

    DvdRwState State() const;
};

std::optional<DvdRwInformation> QueryDvdRw(TCDRomDevice& device);

} // namespace drive
