#pragma once

#include <cstddef>

namespace reverb {

/// The slow sine that moves the tail's allpass taps, by whole samples and without interpolation.
class TailModulation
{
public:
    /// The offset never goes further from 0 than this.
    static constexpr int kMaxOffset = 32;

    /// Consecutive frames that share one offset.
    struct Run
    {
        int offset;
        std::size_t frames;
    };

    void setSampleRate(double rate);
    /// -1 to 1: the offset at rest, and by its sign the direction in which the sine moves it.
    void setPhaseDiff(double difference);
    /// 0 to 1: how far the sine moves the offset.
    void setDepth(double newDepth);

    /// Moves on by at least one frame and at most maxFrames, stopping before the offset next changes.
    Run updateTailModulation(std::size_t maxFrames);

private:
    double nextPhase() const { return phase >= 1 ? -1 : phase + increment; }
    void lookAhead();

    double phase = 0;
    double increment = 0;
    double scale = 0;
    double centre = 0;
    double depth = 0;

    /// The offset of the coming frames, and for how many of them it is certain.
    int offset = 0;
    std::size_t certainFrames = 0;
};

} // namespace reverb
