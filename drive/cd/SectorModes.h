#pragma once

#include "drive/api/SectorMode.h"
#include "drive/cd/Sector.h"

#include <optional>
#include <string_view>

namespace drive {

constexpr std::size_t kPQBlockSize = 16;
constexpr std::size_t kPWBlockSize = 96;
constexpr std::size_t kPQSectorSize = kRawSectorSize + kPQBlockSize;
constexpr std::size_t kPWSectorSize = kRawSectorSize + kPWBlockSize;

/// What the 2352 bytes of a sector hold. `EitherForm` is XA whose subheader tells the form, sector by sector.
enum class SectorKind : std::uint8_t
{
    Audio,
    Mode1,
    Formless,
    Form1,
    Form2,
    EitherForm
};

/// The sub-channel block that follows a sector in a buffer.
enum class SubchannelKind : std::uint8_t
{
    None,
    PQ,
    PW,
    RawPW
};

/// The facts of one sector mode. Every mode is one unbroken stretch of the raw sector, from `begin` to `end`, and
/// perhaps a sub-channel block; all else follows from that.
struct SectorModeInfo
{
    TSectorMode mode;
    SectorKind kind;
    std::size_t begin;
    std::size_t end;
    SubchannelKind subchannel;
    std::string_view displayName;
    std::string_view identifier;

    constexpr bool IsAudio() const { return kind == SectorKind::Audio; }
    constexpr bool IsXA() const
    {
        return kind == SectorKind::Form1 || kind == SectorKind::Form2 || kind == SectorKind::EitherForm;
    }

    /// Whether all 2352 bytes are there.
    constexpr bool IsRaw() const { return begin == 0; }
    constexpr bool HasSync() const { return IsRaw() && !IsAudio(); }
    constexpr bool HasSubchannel() const { return subchannel != SubchannelKind::None; }

    /// Whether a sector is its 2048 bytes of user data and nothing else, as a DVD's block is.
    constexpr bool IsUserDataAlone() const { return Size() == kUserDataSize; }

    /// Whether buffers of this mode hold their sectors scrambled.
    constexpr bool IsHeldScrambled() const { return HasSubchannel() && !IsAudio(); }

    constexpr HeaderMode ModeByte() const
    {
        if (IsAudio())
            return HeaderMode::None;
        return kind == SectorKind::Mode1 ? HeaderMode::Mode1 : HeaderMode::Mode2;
    }

    /// Bytes per sector in a buffer.
    constexpr std::size_t Size() const
    {
        if (!HasSubchannel())
            return end - begin;
        return subchannel == SubchannelKind::PQ ? kPQSectorSize : kPWSectorSize;
    }

    /// Bytes per sector as the read routines deliver it. A drive sends the spare field of Form 2 unasked, and the
    /// modes that name that field are not read at all.
    constexpr std::optional<std::size_t> ReadSize() const
    {
        if (kind != SectorKind::Form2)
            return Size();
        return mode == TSectorMode::Mode2Form2 ? std::optional(kRawSectorSize - begin) : std::nullopt;
    }

    // Where the parts lie within one sector of a buffer.

    constexpr std::optional<std::size_t> HeaderOffset() const
    {
        return !IsAudio() && begin <= kHeaderOffset ? std::optional(kHeaderOffset - begin) : std::nullopt;
    }

    constexpr std::optional<std::size_t> SubheaderOffset() const
    {
        return IsXA() && begin <= kSubheaderOffset ? std::optional(kSubheaderOffset - begin) : std::nullopt;
    }

    constexpr std::size_t UserDataOffset() const
    {
        return IsAudio() ? 0 : (IsXA() ? kXADataOffset : kDataOffset) - begin;
    }

    /// Whether the stretch takes in an EDC/ECC area. With `EitherForm`, only the Form 1 sectors use it as one.
    constexpr bool HasEdcEcc() const
    {
        return end == kRawSectorSize &&
               (kind == SectorKind::Mode1 || kind == SectorKind::Form1 || kind == SectorKind::EitherForm);
    }
};

/// The facts of `mode`, or null for a number that is no sector mode. Hosts pass any byte, and in requests any 32 bits.
const SectorModeInfo* FindSectorMode(TSectorMode mode);
const SectorModeInfo* FindSectorMode(std::uint32_t number);

/// The facts of a mode known to be valid. Throws `std::out_of_range` for any other.
const SectorModeInfo& InfoOf(TSectorMode mode);

} // namespace drive
