#pragma once

#include "reverb/dsp/EarlyGeometry.h"
#include "reverb/dsp/Elements.h"

#include <span>
#include <vector>

namespace reverb {

/// How loud the pre-delay and each of the four pairs are heard.
using TaperWeights = std::array<double, 1 + kEarlyPairCount>;

/// At a taper of 1 all five are equally loud; towards 0 the later ones fall away.
TaperWeights taperWeights(double taper);

/// As much of the requested feed-along as the feedback leaves room for.
double effectiveFeedAlong(double request, double feedback);

/// The early reflections: a pre-delay, then a chain of four cross-coupled pairs of delay lines. They also make the
/// tail's input, from the reflections and a delayed copy of the direct signal.
class EarlyReflections
{
public:
    /// What can change without disturbing the lines.
    struct Levels
    {
        /// 0 keeps the two lines of a pair on their own sides; 1 lets the most through to the other.
        double narrowing = 0;
        double taper = 1;
        double feedAlong = 0;
        double feedback = 0;
        /// 1 or -1: the sign of the feedback into the pre-delay and into the lines fed from the left.
        double phase = 1;
        Crossfade earlyMix;
        Crossfade tailInput;
    };

    EarlyReflections();

    /// Restarts the lines at their new places. What they hold is by now out of order, so the outputs drop back to the
    /// plain input and fade in again, by fadeStep of what is left each sample.
    void resetEarlyLines(const EarlyGeometry& geometry, double fadeStep);

    /// Sets the low-pass after each line.
    void setRollOff(double fraction);

    /// Silences the lines but leaves them where they are.
    void reset();

    /// Replaces the input with the reflections, and writes as many frames of the tail's input.
    void processEarlyReflections(std::span<Stereo> signal, Slice& tailInput, DenormalOffset offset);

    Levels levels;

private:
    struct Gains;

    /// A line is read and then overwritten at its cursor, which runs round its segment.
    struct Line
    {
        EarlySegment segment;
        std::size_t cursor = 0;
    };

    /// What is carried from one sample to the next, besides the delay memory.
    struct State
    {
        /// The sums of the low-passes. In a pair, left is the line fed from the left.
        Stereo preDelay;
        std::array<Stereo, kEarlyPairCount> pairs;
    };

    std::size_t framesUntilALineWraps() const;
    void processRun(std::span<Stereo> signal, Stereo* tailInput, const Gains& gains, DenormalOffset offset);

    std::vector<float> memory;
    /// How far into each buffer a line has ever reached, which is all that a reset has to clear.
    std::array<std::size_t, 2> reach{};
    std::array<Line, kEarlyLineCount> lines;
    OnePole rollOff;
    State state;
    Stereo fade;
    OnePole fadeIn;
};

} // namespace reverb
