#include "drive/writers/MMCWriter/MediumInformation.h"

#include "drive/device/CDRDevice.h"

namespace drive {

std::optional<std::int32_t> DiscInformation::LeadInLength() const
{
    constexpr std::int32_t kLongestLeadIn = 10 * kFramesPerMinute;
    const std::int32_t length = kLeadInEndFrame - MSFToFrames(leadIn);
    return length > 0 && length <= kLongestLeadIn ? std::optional(length) : std::nullopt;
}

std::optional<DiscInformation> QueryDisc(TCDRomDevice& device)
{
    const auto reply = device.ReadDiscInformation();
    if (!reply)
        return std::nullopt;
    return DiscInformation{
        .status = static_cast<DiscStatus>(reply->U8(2) & 0x03),
        .lastSession = static_cast<SessionState>(reply->U8(2) >> 2 & 0x03),
        .stateBits = static_cast<std::uint8_t>(reply->U8(2) & 0x0F),
        .erasable = reply->Bit(2, 4),
        .firstTrack = reply->U8(3),
        .sessions = reply->U8(9) << 8 | reply->U8(4),
        .lastTrack = reply->U8(11) << 8 | reply->U8(6),
        .backgroundFormat = static_cast<BackgroundFormat>(reply->U8(7) & 0x03),
        .discType = reply->U8(8),
        .leadInField = reply->Be32(16),
        .leadIn = reply->Time(17),
        .lastLeadOutHours = reply->U8(20),
        .lastLeadOut = reply->Time(21),
    };
}

std::optional<TrackInformation> QueryTrack(TCDRomDevice& device, int track, std::uint8_t replySize)
{
    const auto reply = device.ReadTrackInformation(static_cast<std::uint16_t>(track), replySize);
    if (!reply)
        return std::nullopt;
    return TrackInformation{
        .session = reply->U8(33) << 8 | reply->U8(3),
        .control = static_cast<std::uint8_t>(reply->U8(5) & 0x0F),
        .damaged = reply->Bit(5, 5),
        .reserved = reply->Bit(6, 7),
        .blank = reply->Bit(6, 6),
        .packet = reply->Bit(6, 5),
        .fixedPacket = reply->Bit(6, 4),
        .dataMode = static_cast<std::uint8_t>(reply->U8(6) & 0x0F),
        .nextWritableValid = reply->Bit(7, 0),
        .start = reply->Be32(8),
        .nextWritable = reply->Be32(12),
        .freeBlocks = reply->Be32(16),
        .size = reply->Be32(24),
    };
}

DvdRwState DvdRwInformation::State() const
{
    if (disc.status != DiscStatus::Appendable && disc.status != DiscStatus::Complete)
        return DvdRwState::Blank;

    if (profile == kRestrictedOverwriteProfile) {
        if (lastTrack.nextWritableValid)
            return DvdRwState::OverwriteOpen;
        return growable > 0 ? DvdRwState::OverwriteGrowable : DvdRwState::OverwriteFull;
    }
    if (lastTrack.nextWritableValid)
        return DvdRwState::SequentialOpen;
    return disc.status == DiscStatus::Appendable ? DvdRwState::SequentialAppendable : DvdRwState::SequentialComplete;
}

std::optional<DvdRwInformation> QueryDvdRw(TCDRomDevice& device)
{
    const auto profile = device.ReadCurrentProfile();
    const auto disc = profile ? QueryDisc(device) : std::nullopt;
    if (!disc)
        return std::nullopt;

    const int trackCount = disc->lastTrack - disc->firstTrack + 1;
    const auto lastTrack = QueryTrack(device, trackCount);
    const auto capacities = lastTrack ? device.ReadFormatCapacities() : std::nullopt;
    if (!capacities)
        return std::nullopt;
    return DvdRwInformation{.profile = *profile,
                            .disc = *disc,
                            .trackCount = trackCount,
                            .lastTrack = *lastTrack,
                            .capacity = FindFormatCapacity(*capacities, kFormatFull),
                            .growable = FindFormatCapacity(*capacities, kFormatQuickGrow)};
}

} // namespace drive
