#pragma once

#include "drive/device/CDRomDevice.h"

// The commands and replies that several makers' layout readers have in common.

namespace drive {

/// The lower two bits of `TDiscLayout::DiscStatus`: empty, appendable or complete.
constexpr std::uint8_t DiscState(const TDiscLayout& layout)
{
    return layout.DiscStatus & (kDiscAppendable | kDiscComplete);
}

/// A drive's count of tracks or sessions, held to what a disc can have.
constexpr std::uint8_t BoundedCount(int count)
{
    return static_cast<std::uint8_t>(std::clamp(count, 0, kMaxTrackNumber));
}

constexpr bool IsTrackNumber(int number)
{
    return number >= 1 && number <= kMaxTrackNumber;
}

/// Gives an entry its number, and marks its gaps as not yet determined.
void NumberTrack(TTrackEntry& track, int number);

/// The medium type in the header of a mode page's list, which each maker fills with flags of its own.
std::optional<std::uint8_t> SenseMediumType(TBlockDevice& device, std::uint8_t page, std::uint8_t size);

/// The one flag of it that the makers agree on.
constexpr std::uint8_t kMediumWritable = 0x08;

/// The length, and the first and the last track or session.
constexpr std::uint8_t kTocHeaderSize = 4;

/// READ TOC, or a vendor command of the same form.
struct TocQuery
{
    Op op;
    std::uint8_t replySize;
    std::uint8_t control = 0; ///< its top bits choose what the reply lists
};

/// `from` is the track or session that the reply begins with.
std::optional<Reply> QueryToc(TBlockDevice& device, TocQuery query, int from = 0);

/// The vendor command for what a drive knows about a track, with the length of the rest of the reply in byte 0.
constexpr std::uint8_t kTrackInfoSize = 19;
std::optional<Reply> QueryTrackInfo(TBlockDevice& device, int number, std::uint8_t size = kTrackInfoSize);

/// Takes control, kind, status, start and length from such a reply.
void DescribeTrack(TTrackEntry& track, const Reply& info);

/// The track's mode in such a reply.
std::uint8_t TrackModeOf(const Reply& info);

/// The capacity in a READ CAPACITY reply, for a drive that counts in blocks of the length that it reports.
std::int32_t ScaledCapacity(const Reply& capacity);

// The full TOC

constexpr std::uint16_t kShortFullTocSize = 6144;
constexpr std::uint16_t kLongFullTocSize = 0x8000;

/// The descriptors up to and including the first one that names a session beyond `lastSession`.
std::vector<ReplyView> DescriptorsUpToSession(const Reply& fullToc, int lastSession);

/// The frames of the BCD time at `at`.
std::int32_t BcdFrames(ReplyView descriptor, std::size_t at);

/// Takes a track's pre-gap to be whatever lies between it and the track before, for drives whose track information
/// gives true lengths.
void DerivePreGap(TrackTable& tracks, int index);

} // namespace drive
