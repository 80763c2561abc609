#include "reverb/dsp/EarlyGeometry.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace reverb {
namespace {

/// Sound travels at 346.34 m/s.
constexpr double kSecondsPerMetre = 0.0028873361436738466;

/// Path lengths as multiples of the room's size.
struct EarlyShape
{
    double preDelay;
    std::array<double, kEarlyPairCount> pairs;
};

constexpr EarlyShape EarlyShapeTable[kEarlyShapeCount] = {
    {1.9998974399999998, {3.805953688, 6.770688379999999, 6.817287932, 8.82964428}}, // Wide
    {2.0, {2.82, 4.46, 6.321, 7.21}},                                                // Square
    {1.99614, {2.350254, 3.177756, 4.215377999999999, 6.489}},                       // Narrow
    {2.0, {2.23575, 2.8285, 3.605, 6.325}},                                          // Narrower
};

// Moving a line leaves the old samples where they are, so even this order can be heard.
constexpr int kFirstBufferLines[] = {0, 2, 4, 6, 7, 8, 9, 10};
constexpr int kSecondBufferLines[] = {1, 3, 5};

/// Whole numbers of samples, but not yet known to fit any integer type.
using Lengths = std::array<double, kEarlyLineCount>;

Lengths wantedLengths(const EarlyRoom& room, double sampleRate)
{
    const EarlyShape& shape = EarlyShapeTable[room.shape];
    const double roomSamples = sampleRate * room.metres * kSecondsPerMetre;
    const double compensationUnit = room.tracking ? roomSamples : sampleRate * kSecondsPerMetre;

    Lengths lengths{};
    lengths[early_line::kPreDelay] = std::trunc(shape.preDelay * room.position * roomSamples);
    for (int pair = 0; pair < kEarlyPairCount; ++pair) {
        // One line of a pair is half as long as the other, on the left and the right by turns.
        const double full = std::trunc(roomSamples * shape.pairs[pair]);
        const double half = std::trunc(full / 2);
        lengths[early_line::fedFromRight(pair)] = pair % 2 == 0 ? full : half;
        lengths[early_line::fedFromLeft(pair)] = pair % 2 == 0 ? half : full;
    }
    lengths[early_line::kCompensationLeft] = std::trunc(compensationUnit * room.compensation);
    lengths[early_line::kCompensationRight] = lengths[early_line::kCompensationLeft];
    return lengths;
}

/// The factor, at most 1, that makes these lines fit one buffer.
double shrinkageToFit(const Lengths& lengths, std::span<const int> lines)
{
    double total = 0;
    for (const int line : lines)
        total += std::max(lengths[line], 1.0);
    // The spare samples are for lines that shrink to nothing and still get one.
    return total <= kEarlyBufferSamples ? 1 : static_cast<double>(kEarlyBufferSamples - lines.size()) / total;
}

} // namespace

EarlyGeometry layOutEarlyLines(const EarlyRoom& room, float sampleRate)
{
    const Lengths lengths = wantedLengths(room, sampleRate);
    const double shrinkage =
        std::min(shrinkageToFit(lengths, kFirstBufferLines), shrinkageToFit(lengths, kSecondBufferLines));

    EarlyGeometry geometry;
    const auto place = [&](std::span<const int> lines, std::size_t start) {
        for (const int line : lines) {
            geometry[line] = {start, static_cast<std::size_t>(std::max(lengths[line] * shrinkage, 1.0))};
            start += geometry[line].length;
        }
    };
    place(kFirstBufferLines, 0);
    place(kSecondBufferLines, kEarlyBufferSamples);
    return geometry;
}

} // namespace reverb
