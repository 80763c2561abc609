#pragma once

#include <array>
#include <cstddef>

namespace reverb {

inline constexpr int kEarlyPairCount = 4;
inline constexpr int kEarlyLineCount = 11;
inline constexpr int kEarlyShapeCount = 4;

/// The early lines by number: the pre-delay, four pairs (the line fed from the right first), two compensation delays.
namespace early_line {

inline constexpr int kPreDelay = 0;
inline constexpr int kCompensationLeft = 9;
inline constexpr int kCompensationRight = 10;

constexpr int fedFromRight(int pair)
{
    return 2 * pair + 1;
}

constexpr int fedFromLeft(int pair)
{
    return 2 * pair + 2;
}

} // namespace early_line

/// The lines lie back to back in two buffers, each of this many samples.
inline constexpr std::size_t kEarlyBufferSamples = 524288;

/// The room that the early reflections come from.
struct EarlyRoom
{
    int shape = 0;
    double metres = 5.3;
    /// The pre-delay as a fraction of the longest that the shape has.
    double position = 1;
    /// The delay of the direct signal into the tail: a multiple of the room's size when tracking, else metres.
    double compensation = 1.4;
    bool tracking = true;
};

/// Where one line lies in the delay memory, which is the first buffer followed by the second.
struct EarlySegment
{
    std::size_t start = 0;
    std::size_t length = 1;
};

using EarlyGeometry = std::array<EarlySegment, kEarlyLineCount>;

/// Every line is at least one sample long. A room too large for the buffers, which takes more than 192 kHz, shrinks
/// in proportion until it fits.
EarlyGeometry layOutEarlyLines(const EarlyRoom& room, float sampleRate);

} // namespace reverb
