#pragma once

#include "reverb/dsp/DspProcessor.h"
#include "reverb/dsp/EarlyReflections.h"
#include "reverb/dsp/EqBand.h"
#include "reverb/dsp/PeakMeter.h"
#include "reverb/dsp/Tail.h"

namespace reverb {

/// Linear peak levels: input left, input right, output left, output right.
using PeakLevels = std::array<double, 4>;

/// The reverb's signal engine: input stage, equaliser, early reflections, tail and mix.
///
/// Only the meters may be used from two threads; all else belongs to whichever thread processes. The engine allocates
/// its memory when it is made, and nothing after that. It is over-aligned so that `new` aligns it: the 32-bit heap
/// alone gives less than SSE2 needs.
class alignas(64) CValmereReverbNative final : public CDspProcessor
{
public:
    CValmereReverbNative();

    /// The rate must be finite and positive. Follow this with reset and then every setter: lengths and roll-offs are
    /// worked out for the rate in force when they are set.
    void setEngineSampleRate(float rate);

    /// Silences all lines and filters. The modulation and the fade-in of the early reflections run on.
    void reset();

    // The input stage. A roll-off is the fraction that its low-pass moves each sample at 48 kHz.
    void setInputGain(double decibels);
    /// 0 leaves the channels apart and 1 mixes the most of each into the other.
    void setSeparation(double blend) { separationBlend = blend; }
    void setLfRollOff(double fraction) { lowFrequencies *= lfRollOff.retune(atThisRate(fraction)); }
    CEqBand& getEqBand(EqPosition position) { return bands[static_cast<int>(position)]; }

    // The room (see EarlyRoom). All but setCompTrack restart the early reflections, which then fade in again.
    void setEarlyShape(int shape);
    void setEarlyPos(double position);
    void setEarlySize(double metres);
    void setCompDelay(double compensation);
    /// Takes effect with the next of the four above.
    void setCompTrack(bool tracking) { room.tracking = tracking; }

    // The levels of the early reflections (see EarlyReflections::Levels).
    void setEarlyWidth(double narrowing) { early.levels.narrowing = narrowing; }
    void setEarlyTaper(double taper) { early.levels.taper = taper; }
    void setEarlyFeedAlong(double feedAlong) { early.levels.feedAlong = feedAlong; }
    void setEarlyFeedback(double feedback) { early.levels.feedback = feedback; }
    void setEarlyPhase(double sign) { early.levels.phase = sign; }
    void setEarlyRollOff(double fraction) { early.setRollOff(atThisRate(fraction)); }
    void setEarlyMix(double position) { early.levels.earlyMix = Crossfade::at(position); }
    void setTailInput(double position) { early.levels.tailInput = Crossfade::at(position); }

    // The tail (see Tail and TailModulation).
    void setReverbTime(double seconds);
    void setOverallSize(double size);
    void setDispersion(double coefficient) { tail.setDispersion(coefficient); }
    void setPhaseDiff(double difference) { tail.modulation.setPhaseDiff(difference); }
    void setPhaseMod(double depth) { tail.modulation.setDepth(depth); }
    void setLateRollOff(double fraction) { tail.setDamping(atThisRate(fraction)); }
    void setDiversity(double crossWeight) { tail.setCrossWeight(crossWeight); }

    // The mix: tail against early reflections, then both against the input.
    void setReverbMix(double position) { reverbMix = Crossfade::at(position); }
    void setWetDry(double position) { wetDry = Crossfade::at(position); }
    void setWetOnly(bool on) { wetOnly = on; }

    /// [any thread] The peaks since the last read.
    PeakLevels readPeakMeters();
    /// [any thread]
    void clearPeakMeters() { readPeakMeters(); }

private:
    void applyEngineDefaults();
    void updateEarlyGeometry();
    double atThisRate(double fraction) const { return fraction / rateMultiplier(getSampleRate()); }

    void processSlice(std::span<Stereo> frames, DenormalOffset offset) override;
    void processInputStage(std::span<Stereo> frames, DenormalOffset offset);
    void equalise(std::span<Stereo> signal);
    void mixOutput(std::span<Stereo> frames);

    double inputGain = 1;
    OnePole lfRollOff;
    Stereo lowFrequencies;
    double separationBlend = 0;
    std::array<CEqBand, kEqBandCount> bands;

    EarlyRoom room;
    EarlyReflections early;

    double overallSize = 0.54;
    double reverbTime = 1.5;
    Tail tail;

    Crossfade reverbMix;
    Crossfade wetDry;
    bool wetOnly = true;

    PeakMeter inputMeter;
    PeakMeter outputMeter;

    Slice earlySignal;
    Slice tailSignal;
};

} // namespace reverb
