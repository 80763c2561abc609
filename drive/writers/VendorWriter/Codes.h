#pragma once

#include "drive/cd/Subchannel.h"
#include "drive/device/recorder/SectorBatch.h"

// How the vendor drivers' tables are written: a maker's codes by sector mode and by speed, and the block lengths.

namespace drive {

constexpr bool IsAmong(TSectorMode mode, std::uint32_t modes)
{
    return (SectorModeBit(mode) & modes) != 0;
}

/// One row of a table by sector mode.
template <class Value>
struct ModeRow
{
    std::uint32_t modes;
    Value value;
};

/// None for a mode that the table does not list.
template <class Value, std::size_t Rows>
constexpr std::optional<Value> LookUp(const ModeRow<Value> (&table)[Rows], TSectorMode mode)
{
    for (const ModeRow<Value>& row : table) {
        if (IsAmong(mode, row.modes))
            return row.value;
    }
    return std::nullopt;
}

/// The sector modes that some maker's drives take track at once.
constexpr std::uint32_t kStandardModes = SectorModeMask(
    TSectorMode::Mode1, TSectorMode::Mode2Form1, TSectorMode::Mode2Form1Subheader, TSectorMode::Mode2Form2,
    TSectorMode::Mode2Mixed, TSectorMode::Mode2Formless, TSectorMode::Mode1Raw, TSectorMode::Audio,
    TSectorMode::AudioPQ, TSectorMode::AudioPW, TSectorMode::AudioRawPW, TSectorMode::Mode2Raw);

/// For sectors that go to the drive as the host gave them. A mode that is not `known` counts as 2048 bytes.
inline SectorSizes PlainSizes(TSectorMode mode, std::uint32_t known = kStandardModes)
{
    const std::size_t size = IsAmong(mode, known) ? InfoOf(mode).Size() : kUserDataSize;
    return {size, size};
}

/// A maker's codes for the speeds that these drives have, and what it sends for any other.
struct SpeedCodes
{
    std::uint8_t single;
    std::uint8_t twice;
    std::uint8_t fourTimes;
    std::uint8_t other;

    constexpr std::uint8_t Of(std::uint8_t speed) const
    {
        return speed == 1 ? single : speed == 2 ? twice : speed == 4 ? fourTimes : other;
    }
};

/// The speed factor that a host's request comes to, on a drive that can be trusted with `fastest`.
constexpr std::uint8_t WriteSpeedFactor(std::uint8_t requested, std::uint8_t fastest = 2)
{
    return requested == kMaximumSpeed ? fastest : std::max<std::uint8_t>(requested, 1);
}

/// How a track is announced to the drives that have vendor track information.
enum class DataForm : std::uint8_t
{
    Mode1 = 1,
    Mode2 = 2,
    Audio = 4,
    EmphasisedAudio = 5,
    RawData = 9,
};

/// None unless the track's sector mode is among those that the drive has `listed`.
inline std::optional<DataForm> DataFormOf(const TCueSheetTrack& track, std::uint32_t listed)
{
    if (!IsAmong(track.SectorMode, listed))
        return std::nullopt;
    const SectorModeInfo& mode = InfoOf(track.SectorMode);
    if (mode.IsAudio())
        return (track.Ctrl & kControlPreEmphasis) != 0 ? DataForm::EmphasisedAudio : DataForm::Audio;
    if (mode.IsRaw())
        return DataForm::RawData;
    return mode.kind == SectorKind::Mode1 ? DataForm::Mode1 : DataForm::Mode2;
}

// The kinds of disc that fixation tells apart. The makers do not agree on the code for XA.
constexpr std::uint8_t kTocAudio = 0;
constexpr std::uint8_t kTocCdRom = 1;
constexpr std::uint8_t kTocCdI = 4;

/// A kind of disc together with whether it stays open, as the commands that close one take them.
constexpr std::uint8_t FixationByte(std::uint8_t tocType, bool openNext)
{
    constexpr std::uint8_t kOpenNextSession = 0x08;
    return openNext ? tocType | kOpenNextSession : tocType;
}

} // namespace drive
