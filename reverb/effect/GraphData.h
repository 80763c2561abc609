#pragma once

#include "reverb/CommonPluginCode/ProgramData.h"
#include "reverb/dsp/EarlyReflections.h"
#include "reverb/dsp/EqDesign.h"
#include "reverb/dsp/Tail.h"

namespace reverb {

/// What the engine makes of a program, for the editor's graphs to draw. Lengths are in samples.
struct GraphData
{
    struct Band
    {
        EqSettings settings;
        /// The response that the band has or is gliding to, with no storage scale left in it.
        Biquad filter;
    };

    static GraphData of(const ParameterValues& values, float sampleRate);

    float sampleRate = 0;
    /// In the order of EqPosition.
    std::array<Band, kEqBandCount> bands;

    EarlyGeometry earlyLines;
    TaperWeights taperWeights{};
    /// Negative while Early Phase is in.
    double earlyFeedback = 0;
    double earlyFeedAlong = 0;

    TailGeometry tail;

    /// The two sides of Reverb Mix, each 0 to 1.
    double tailWeight = 0;
    double earlyWeight = 0;
};

} // namespace reverb
