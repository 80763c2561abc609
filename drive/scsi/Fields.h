#pragma once

#include "drive/cd/Address.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ranges>
#include <span>

// Commands, replies and parameter lists are all bytes with big-endian fields at given places. These two bases are the
// only code that indexes them, and neither can leave its bytes, whatever offset a drive has talked us into.

namespace drive {

using ByteSpan = std::span<std::uint8_t>;
using ConstByteSpan = std::span<const std::uint8_t>;

/// Reads the fields of `Self::Data()`. What lies beyond the end reads as zero.
template <class Self>
class FieldReader
{
public:
    std::uint8_t U8(std::size_t at) const
    {
        const ConstByteSpan rest = Rest(at);
        return rest.empty() ? 0 : rest.front();
    }

    bool Bit(std::size_t at, int bit) const { return (U8(at) >> bit & 1) != 0; }
    std::uint16_t Be16(std::size_t at) const { return static_cast<std::uint16_t>(U8(at) << 8 | U8(at + 1)); }
    std::int32_t Be24(std::size_t at) const { return U8(at) << 16 | Be16(at + 1); }

    /// Signed, as sector addresses are.
    std::int32_t Be32(std::size_t at) const
    {
        return static_cast<std::int32_t>(std::uint32_t{Be16(at)} << 16 | Be16(at + 2));
    }

    /// Minute, second and frame as they are stored, binary or BCD.
    Msf Time(std::size_t at) const { return {U8(at), U8(at + 1), U8(at + 2)}; }

    /// Fills `target`, which holds bytes or characters.
    template <std::ranges::range Target>
    void CopyTo(std::size_t at, Target&& target) const
    {
        for (auto& element : target)
            element = static_cast<std::ranges::range_value_t<Target>>(U8(at++));
    }

protected:
    ConstByteSpan Rest(std::size_t at) const
    {
        const ConstByteSpan bytes = static_cast<const Self&>(*this).Data();
        return bytes.subspan(std::min(at, bytes.size()));
    }
};

/// Sets the fields of `Self::Data()`, one call chained to the next. A field takes the low bits of its value, and what
/// would lie beyond the end is dropped.
template <class Self>
class FieldWriter
{
public:
    Self& U8(std::size_t at, std::uint32_t value) { return Bits(at, 0xFF, value); }
    Self& Be16(std::size_t at, std::uint32_t value) { return U8(at, value >> 8).U8(at + 1, value); }
    Self& Be24(std::size_t at, std::uint32_t value) { return U8(at, value >> 16).Be16(at + 1, value); }
    Self& Be32(std::size_t at, std::uint32_t value) { return Be16(at, value >> 16).Be16(at + 2, value); }
    Self& Time(std::size_t at, Msf time) { return U8(at, time.minute).U8(at + 1, time.second).U8(at + 2, time.frame); }
    Self& Bit(std::size_t at, int bit, bool on) { return Bits(at, 1U << bit, on ? 0xFF : 0); }

    /// Replaces the bits of `mask` by those of `value`, which is not shifted.
    Self& Bits(std::size_t at, std::uint32_t mask, std::uint32_t value)
    {
        Self& self = static_cast<Self&>(*this);
        if (const ByteSpan bytes = self.Data(); at < bytes.size())
            bytes[at] = static_cast<std::uint8_t>((bytes[at] & ~mask) | (value & mask));
        return self;
    }

    /// Stores a run of bytes or characters.
    template <std::ranges::range Source>
    Self& Copy(std::size_t at, const Source& source)
    {
        for (const auto element : source)
            U8(at++, static_cast<std::uint8_t>(element));
        return static_cast<Self&>(*this);
    }

    Self& Fill(std::size_t at, std::size_t count, std::uint8_t value)
    {
        for (std::size_t i = 0; i < count; ++i)
            U8(at + i, value);
        return static_cast<Self&>(*this);
    }
};

/// Both: a call with a value sets a field, and one without reads it.
template <class Self>
class FieldEditor : public FieldReader<Self>, public FieldWriter<Self>
{
public:
    using FieldReader<Self>::U8, FieldWriter<Self>::U8;
    using FieldReader<Self>::Bit, FieldWriter<Self>::Bit;
    using FieldReader<Self>::Be16, FieldWriter<Self>::Be16;
    using FieldReader<Self>::Be24, FieldWriter<Self>::Be24;
    using FieldReader<Self>::Be32, FieldWriter<Self>::Be32;
    using FieldReader<Self>::Time, FieldWriter<Self>::Time;
};

/// The fields of bytes that live elsewhere.
class FieldsOf : public FieldEditor<FieldsOf>
{
public:
    explicit FieldsOf(ByteSpan bytes) : bytes(bytes) {}
    ByteSpan Data() const { return bytes; }

private:
    ByteSpan bytes;
};

} // namespace drive
