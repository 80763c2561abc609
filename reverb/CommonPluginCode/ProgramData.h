#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace reverb {

inline constexpr int kParameterCount = 49;
inline constexpr int kProgramCount = 16;

/// The normalised values of a program, in parameter order.
using ParameterValues = std::array<float, kParameterCount>;

/// A program as it is laid out in memory and, but for the byte order, in chunks and preset files.
struct ProgramBlock
{
    std::array<char, 24> name{};
    ParameterValues values{};
};

/// One program. Whatever it is given, its values stay within 0..1 and its name is terminated and filled with zeros.
class CProgramData
{
public:
    const ProgramBlock& getBlock() const { return block; }
    const ParameterValues& getValues() const { return block.values; }
    float getValue(int index) const { return block.values[index]; }
    std::string_view getName() const { return block.name.data(); }

    /// A NaN leaves the value as it was.
    void setValue(int index, float value);

    /// Keeps at most 23 characters, and none after a zero.
    void setName(std::string_view name);

private:
    ProgramBlock block;
};

using ProgramBank = std::array<CProgramData, kProgramCount>;

} // namespace reverb
