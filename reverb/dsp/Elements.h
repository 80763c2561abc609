#pragma once

#include "reverb/dsp/Stereo.h"

#include <array>
#include <cstddef>

namespace reverb {

/// The engine works through a block in slices of at most this many frames, one stage after another.
inline constexpr std::size_t kSliceFrames = 256;

/// The signal between two stages.
using Slice = std::array<Stereo, kSliceFrames>;

/// A tiny value, changing sign at every sample, that keeps a dying signal away from the slow denormal numbers.
class DenormalOffset
{
public:
    /// The offset of this sample; moves on to the next.
    Stereo next()
    {
        const Stereo current = offset;
        offset = -offset;
        return current;
    }

    void skip(std::size_t samples)
    {
        if (samples % 2 != 0)
            offset = -offset;
    }

private:
    Stereo offset = 7e-15;
};

/// The coefficients of a one-pole low-pass, which moves its output towards its input by a fraction each sample.
class OnePole
{
public:
    explicit OnePole(double fraction = 1) : take(fraction), keep(1 - fraction) {}

    // In this form a sample waits for the previous one through two operations, not three.
    Stereo next(Stereo output, Stereo input) const { return keep * output + take * input; }

private:
    Stereo take;
    Stereo keep;
};

/// The gains of a mix control. Both follow a parabola, so that the middle of the control is no quieter than its ends.
struct Crossfade
{
    /// 0 is all dry and 1 is all wet.
    static Crossfade at(double position) { return {1 - (1 - position) * (1 - position), 1 - position * position}; }

    double wet = 1;
    double dry = 0;
};

} // namespace reverb
