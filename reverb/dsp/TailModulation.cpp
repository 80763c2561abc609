#include "reverb/dsp/TailModulation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace reverb {
namespace {

// A change in the last digit of any of these would move a step of the offset to another sample.
constexpr double kSecondsPerHalfCycle = 4.1666666;
constexpr double kPi = 3.1415926535898;
constexpr double kFullSwing = 1.9e-6;
constexpr double kFixedPointScale = 2147483646;

/// The position of the tap is truncated to a fixed-point number, whose whole part is the offset.
constexpr int kFractionBits = 8;
constexpr double kUnitsPerSample = 1 << kFractionBits;

/// Far more than the rounding errors in a position.
constexpr double kRoundingMargin = 1e-6;
constexpr double kFurthestLookAhead = 65536;

/// How far a position may move either way before its offset can change.
double distanceToNearestStep(double position, int offset)
{
    // Truncation is towards zero, so each step at or below zero lies one unit lower than the shift alone would put it.
    const auto lowestPositionOf = [](int step) { return step * kUnitsPerSample - (step <= 0 ? 1 : 0); };
    return std::min(position - lowestPositionOf(offset), lowestPositionOf(offset + 1) - position);
}

} // namespace

void TailModulation::setSampleRate(double rate)
{
    increment = 1 / (rate * kSecondsPerHalfCycle);
    certainFrames = 0;
}

void TailModulation::setPhaseDiff(double difference)
{
    scale = difference > 0 ? kFullSwing : -kFullSwing;
    centre = kFullSwing * difference;
    certainFrames = 0;
}

void TailModulation::setDepth(double newDepth)
{
    depth = newDepth;
    certainFrames = 0;
}

TailModulation::Run TailModulation::updateTailModulation(std::size_t maxFrames)
{
    if (certainFrames == 0)
        lookAhead();
    Run run{offset, 0};
    while (run.frames < maxFrames && offset == run.offset) {
        // The phase is summed frame by frame, because its rounding decides on which frame a step falls.
        const std::size_t frames = std::min(certainFrames, maxFrames - run.frames);
        for (std::size_t i = 0; i < frames; ++i)
            phase = nextPhase();
        run.frames += frames;
        certainFrames -= frames;
        if (certainFrames == 0)
            lookAhead();
    }
    return run;
}

// A sine cannot move faster than its steepest slope, so one evaluation vouches for every frame until the nearest step
// could be reached at that slope. Close to a step that is a single frame.
void TailModulation::lookAhead()
{
    const double position = ((std::sin(kPi * nextPhase()) * 0.5 + 0.5) * scale * depth + centre) * kFixedPointScale;
    offset = static_cast<std::int32_t>(position) >> kFractionBits;

    const double steepest = kPi * increment * 0.5 * kFullSwing * depth * kFixedPointScale + kRoundingMargin;
    const double furtherFrames = (distanceToNearestStep(position, offset) - kRoundingMargin) / steepest;
    certainFrames = 1 + static_cast<std::size_t>(std::clamp(furtherFrames, 0.0, kFurthestLookAhead));
}

} // namespace reverb
