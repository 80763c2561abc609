#include "reverb/effect/EngineValues.h"

#include <cmath>

namespace reverb {

double EngineValues::operator[](int index) const
{
    const double x = realValue(index, values);
    switch (index) {
    case Parameter::Separation:
        return (100 - x) * 0.01;
    case Parameter::LfRollOff:
        return x * 0.004995 + 0.0005;
    case Parameter::EarlyPos:
        return 0.5 - x * 0.005;
    case Parameter::EarlyWidth:
        return 1 - x * 0.01;
    case Parameter::EarlyTaper:
    case Parameter::EarlyFeedAlong:
    case Parameter::EarlyFeedback:
    case Parameter::PhaseDiff:
    case Parameter::PhaseMod:
        return x * 0.01;
    case Parameter::EarlyPhase:
        return x > 0 ? -1 : 1;
    case Parameter::EarlyRollOff:
    case Parameter::LateRollOff:
        return 1 - x * 0.08;
    case Parameter::Dispersion:
        return x * 0.005;
    case Parameter::Diversity:
        return 1 - (x - 50) * 0.02;
    default:
        return x;
    }
}

int settingOf(int index, float normalised)
{
    const double real = mapNormalisedValue(normalised, parameterRow(index));
    return index == Parameter::EarlyShape ? static_cast<int>(real) : static_cast<int>(std::lround(real));
}

EqSettings EngineValues::band(EqPosition position) const
{
    const BandParameters& parameters = parametersOfBand(position);
    return {.frequency = realValue(parameters.frequency, values),
            .q = realValue(parameters.q, values),
            .gainDb = realValue(parameters.gain, values),
            .in = isOn(parameters.in),
            .type = parameters.type ? eqType(*parameters.type) : EqType::Bump};
}

} // namespace reverb
