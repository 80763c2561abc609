#pragma once

#include "reverb/dsp/Stereo.h"

#include <array>
#include <cstddef>
#include <utility>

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

/// A one-pole low-pass, whose output moves towards its input by a fraction of the way each sample.
///
/// Its state, which the user keeps, is a leaky sum of the input, and the output is that sum times the fraction. Where
/// the output goes on to be scaled anyway, the fraction joins that gain and costs nothing.
class OnePole
{
public:
    Stereo next(Stereo sum, Stereo input) const { return retained * sum + input; }
    double fraction() const { return step; }

    /// Takes a fraction above 0. Returns what to multiply each sum by so that its output does not jump.
    double retune(double newFraction)
    {
        retained = 1 - newFraction;
        return std::exchange(step, newFraction) / newFraction;
    }

private:
    Stereo retained = 0;
    double step = 1;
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
