#include "reverb/dsp/ValmereReverbNative.h"

#include <algorithm>
#include <cmath>

namespace reverb {
namespace {

/// The wet path runs this much lower from the input stage on, and the mix makes it up.
constexpr double kWetHeadroom = 8;

/// The time constant of the early reflections' fade-in, in samples at a rate multiplier of 1.
constexpr double kSmoothingLength = 44100;

} // namespace

CValmereReverbNative::CValmereReverbNative()
    : bands{CEqBand(EqPosition::Lf), CEqBand(EqPosition::Lmf), CEqBand(EqPosition::Mf), CEqBand(EqPosition::Hmf),
            CEqBand(EqPosition::Hf)}
{
    setEngineSampleRate(getSampleRate());
    applyEngineDefaults();
}

// A medium room, so that a new engine is ready to run. The room's own defaults are those of EarlyRoom.
void CValmereReverbNative::applyEngineDefaults()
{
    setInputGain(1.0);
    setSeparation(0.25);
    setLfRollOff(0.0005);
    updateEarlyGeometry();
    setEarlyWidth(0.02);
    setEarlyTaper(0.79);
    setEarlyFeedAlong(0.54);
    setEarlyFeedback(0.47);
    setEarlyPhase(-1);
    setEarlyRollOff(0.34);
    setEarlyMix(1.0);
    setTailInput(0.12);
    setOverallSize(overallSize);
    setDispersion(0.37);
    setPhaseDiff(1.0);
    setPhaseMod(0.68);
    setLateRollOff(0.56);
    setDiversity(0.04);
    setReverbMix(0.47);
    setWetDry(0.18);
}

void CValmereReverbNative::setEngineSampleRate(float rate)
{
    setSampleRate(rate);
    tail.setSampleRate(rate);
    for (CEqBand& band : bands)
        band.setSampleRate(rate);
}

void CValmereReverbNative::reset()
{
    lowFrequencies = 0;
    for (CEqBand& band : bands)
        band.reset();
    early.reset();
    tail.reset();
    clearPeakMeters();
}

void CValmereReverbNative::setInputGain(double decibels)
{
    inputGain = std::pow(10.0, 0.05 * decibels);
}

void CValmereReverbNative::setEarlyShape(int shape)
{
    room.shape = shape;
    updateEarlyGeometry();
}

void CValmereReverbNative::setEarlyPos(double position)
{
    room.position = position;
    updateEarlyGeometry();
}

void CValmereReverbNative::setCompDelay(double compensation)
{
    room.compensation = compensation;
    updateEarlyGeometry();
}

void CValmereReverbNative::setEarlySize(double metres)
{
    room.metres = metres;
    updateEarlyGeometry();
}

void CValmereReverbNative::updateEarlyGeometry()
{
    early.resetEarlyLines(layOutEarlyLines(room, getSampleRate()), atThisRate(1 / kSmoothingLength));
}

void CValmereReverbNative::setReverbTime(double seconds)
{
    reverbTime = seconds;
    setOverallSize(overallSize);
}

void CValmereReverbNative::setOverallSize(double size)
{
    overallSize = size;
    tail.setGeometry(TailGeometry::of(overallSize, reverbTime, getSampleRate()));
}

PeakLevels CValmereReverbNative::readPeakMeters()
{
    const Stereo input = inputMeter.readAndClear();
    const Stereo output = outputMeter.readAndClear();
    return {input.left(), input.right(), output.left(), output.right()};
}

void CValmereReverbNative::processSlice(std::span<Stereo> frames, DenormalOffset offset)
{
    const auto wet = std::span(earlySignal).first(frames.size());
    processInputStage(frames, offset);
    equalise(wet);
    early.processEarlyReflections(wet, tailSignal, offset);
    tail.process(std::span(tailSignal).first(frames.size()));
    mixOutput(frames);
}

// Leaves the dry signal in the frames, and the start of the wet one in earlySignal.
void CValmereReverbNative::processInputStage(std::span<Stereo> frames, DenormalOffset offset)
{
    const double scale = ((1 - separationBlend) * 0.5 + 0.5) / kWetHeadroom;
    const Stereo ownGain = scale * (1 + separationBlend);
    const Stereo crossGain = scale * separationBlend;
    const Stereo gain = inputGain;
    const OnePole lowPass = lfRollOff;

    Stereo lows = lowFrequencies;
    Stereo peak;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Stereo dry = (frames[i] + offset.next()) * gain;
        lows = lowPass.next(lows, dry);
        const Stereo highs = dry - lows * lowPass.fraction();
        frames[i] = dry;
        earlySignal[i] = highs * ownGain + highs.swapped() * crossGain;
        peak = peak.raisedTo(dry.magnitude());
    }
    lowFrequencies = lows;
    inputMeter.raiseTo(peak);
}

void CValmereReverbNative::equalise(std::span<Stereo> signal)
{
    if (std::ranges::all_of(bands, &CEqBand::isIdle))
        return;
    // Frame by frame, not band by band, so that the processor can work on the five recursions at once.
    for (Stereo& frame : signal) {
        for (CEqBand& band : bands)
            frame = band.process(frame);
    }
}

void CValmereReverbNative::mixOutput(std::span<Stereo> frames)
{
    const Crossfade output = wetOnly ? Crossfade::at(1) : wetDry;
    const Stereo dryGain = output.dry;
    const Stereo earlyGain = output.wet * kWetHeadroom * reverbMix.dry;
    const Stereo tailGain = output.wet * kWetHeadroom * reverbMix.wet;

    Stereo peak;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i] = frames[i] * dryGain + earlySignal[i] * earlyGain + tailSignal[i] * tailGain;
        peak = peak.raisedTo(frames[i].magnitude());
    }
    outputMeter.raiseTo(peak);
}

} // namespace reverb
