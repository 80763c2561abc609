#include "reverb/effect/GraphData.h"

#include "reverb/effect/EngineValues.h"

namespace reverb {

GraphData GraphData::of(const ParameterValues& values, float sampleRate)
{
    const EngineValues engine(values);
    const EarlyRoom room{.shape = engine.earlyShape(),
                         .metres = engine[Parameter::EarlySize],
                         .position = engine[Parameter::EarlyPos],
                         .compensation = engine[Parameter::CompDelay],
                         .tracking = engine.isOn(Parameter::CompTrack)};
    const Crossfade reverbMix = Crossfade::at(engine[Parameter::ReverbMix]);

    GraphData data{
        .sampleRate = sampleRate,
        .earlyLines = layOutEarlyLines(room, sampleRate),
        .taperWeights = reverb::taperWeights(engine[Parameter::EarlyTaper]),
        .earlyFeedback = engine[Parameter::EarlyFeedback] * engine[Parameter::EarlyPhase],
        .earlyFeedAlong = effectiveFeedAlong(engine[Parameter::EarlyFeedAlong], engine[Parameter::EarlyFeedback]),
        .tail = TailGeometry::of(engine[Parameter::OverallSize], engine[Parameter::ReverbTime], sampleRate),
        .tailWeight = reverbMix.wet,
        .earlyWeight = reverbMix.dry,
    };
    for (const EqPosition position : kEqPositions) {
        const EqSettings settings = engine.band(position);
        data.bands[static_cast<int>(position)] = {settings, designBand(position, settings, sampleRate)};
    }
    return data;
}

} // namespace reverb
