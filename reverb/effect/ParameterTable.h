#pragma once

#include "reverb/CommonPluginCode/ParameterDescriptor.h"
#include "reverb/CommonPluginCode/ProgramData.h"
#include "reverb/dsp/EqDesign.h"

#include <optional>

namespace reverb {

/// The parameters, by the numbers that hosts record in automation and that order the values of a preset.
struct Parameter
{
    enum Index : int
    {
        InputGain,
        Separation,
        LfRollOff,
        EarlyShape,
        EarlyPos,
        EarlySize,
        EarlyWidth,
        EarlyTaper,
        EarlyFeedAlong,
        EarlyFeedback,
        EarlyPhase,
        EarlyRollOff,
        ReverbTime,
        OverallSize,
        Dispersion,
        PhaseDiff,
        PhaseMod,
        LateRollOff,
        Diversity,
        ReverbMix,
        TailInput,
        EarlyMix,
        WetDry,
        CompDelay,
        WetOnly,
        CompTrack,
        TabControl,
        LfFreq,
        LfQ,
        LfGain,
        LfIn,
        LfType,
        LmfFreq,
        LmfQ,
        LmfGain,
        LmfIn,
        MfFreq,
        MfQ,
        MfGain,
        MfIn,
        HmfFreq,
        HmfQ,
        HmfGain,
        HmfIn,
        HfFreq,
        HfQ,
        HfGain,
        HfIn,
        HfType,
    };
};
static_assert(Parameter::HfType + 1 == kParameterCount);

/// The parameters of one band of the equaliser.
struct BandParameters
{
    int frequency;
    int q;
    int gain;
    int in;
    std::optional<int> type;
};

const BandParameters& parametersOfBand(EqPosition band);

/// Nothing for a parameter outside the equaliser.
std::optional<EqPosition> bandOfParameter(int index);

/// A parameter's row of the table, as it is in a new program.
const ParameterDescriptor& parameterRow(int index);

/// The same when the parameters have these values: Comp Delay is a factor while Comp Track is in, else a distance.
const ParameterDescriptor& parameterRow(int index, const ParameterValues& values);

/// A parameter's value in the unit of that row.
double realValue(int index, const ParameterValues& values);

} // namespace reverb
