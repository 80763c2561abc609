#include "reverb/dsp/EarlyReflections.h"

#include <algorithm>
#include <utility>

namespace reverb {
namespace {

constexpr TaperWeights kSteepestTaper = {0.303, 0.2163, 0.1357, 0.0957, 0.0839};
constexpr std::array<double, kEarlyPairCount> kCrossfeedAtNarrowest = {0.5, 0.25, 0.85, 0.3};
constexpr double kMostFeedbackAndFeedAlong = 1.28;
/// More feedback than this turns the input down in proportion.
constexpr double kUncompensatedFeedback = 0.6;

/// Puts a frame into two lines and returns the one that it replaces.
Stereo exchange(float& left, float& right, Stereo input)
{
    const Stereo output = Stereo::load(left, right);
    input.store(left, right);
    return output;
}

} // namespace

TaperWeights taperWeights(double taper)
{
    TaperWeights weights = kSteepestTaper;
    for (double& weight : std::span(weights).subspan(1))
        weight = kSteepestTaper.front() * taper + (1 - taper) * weight;
    return weights;
}

double effectiveFeedAlong(double request, double feedback)
{
    return std::min(request, kMostFeedbackAndFeedAlong - feedback);
}

/// The levels in the form that the network multiplies by.
struct EarlyReflections::Gains
{
    /// The network reads the low-passes' sums, which sumToOutput turns into their outputs.
    Gains(const Levels& levels, double sumToOutput)
        : input(kUncompensatedFeedback / std::max(levels.feedback, kUncompensatedFeedback)),
          feedAlong(effectiveFeedAlong(levels.feedAlong, levels.feedback) * sumToOutput),
          preDelayFeedback(levels.feedback * levels.phase * sumToOutput),
          pairFeedback(Stereo(levels.phase, 1) * levels.feedback * sumToOutput),
          directToTail(levels.earlyMix.dry * levels.tailInput.wet),
          reflectionsToTail(levels.earlyMix.wet * levels.tailInput.wet), delayedToTail(levels.tailInput.dry)
    {
        const TaperWeights weights = taperWeights(levels.taper);
        preDelayOut = weights.front() * sumToOutput;
        for (int pair = 0; pair < kEarlyPairCount; ++pair) {
            oppositeOut[pair] = weights[pair + 1] * sumToOutput;
            sameSideOut[pair] = oppositeOut[pair] * kCrossfeedAtNarrowest[pair] * levels.narrowing;
        }
    }

    Stereo input, feedAlong, preDelayFeedback, pairFeedback;
    Stereo directToTail, reflectionsToTail, delayedToTail;
    Stereo preDelayOut;
    /// A line is heard mostly on the side opposite to the one that feeds it.
    std::array<Stereo, kEarlyPairCount> oppositeOut, sameSideOut;
};

EarlyReflections::EarlyReflections() : memory(2 * kEarlyBufferSamples) {}

void EarlyReflections::resetEarlyLines(const EarlyGeometry& geometry, double fadeStep)
{
    for (int line = 0; line < kEarlyLineCount; ++line) {
        const EarlySegment& segment = geometry[line];
        lines[line] = {segment, 0};
        std::size_t& furthest = reach[segment.start / kEarlyBufferSamples];
        furthest = std::max(furthest, segment.start % kEarlyBufferSamples + segment.length);
    }
    fade = 0;
    fadeIn.retune(fadeStep);
}

void EarlyReflections::setRollOff(double fraction)
{
    const double rescale = rollOff.retune(fraction);
    state.preDelay *= rescale;
    for (Stereo& pair : state.pairs)
        pair *= rescale;
}

void EarlyReflections::reset()
{
    for (std::size_t buffer = 0; buffer < reach.size(); ++buffer)
        std::fill_n(&memory[buffer * kEarlyBufferSamples], reach[buffer], 0.0F);
    state = {};
}

void EarlyReflections::processEarlyReflections(std::span<Stereo> signal, Slice& tailInput, DenormalOffset offset)
{
    const Gains gains(levels, rollOff.fraction());
    for (std::size_t done = 0; done < signal.size();) {
        const std::size_t frames = std::min(signal.size() - done, framesUntilALineWraps());
        processRun(signal.subspan(done, frames), &tailInput[done], gains, offset);
        for (Line& line : lines)
            line.cursor = line.cursor + frames == line.segment.length ? 0 : line.cursor + frames;
        offset.skip(frames);
        done += frames;
    }
}

std::size_t EarlyReflections::framesUntilALineWraps() const
{
    std::size_t frames = kSliceFrames;
    for (const Line& line : lines)
        frames = std::min(frames, line.segment.length - line.cursor);
    return frames;
}

void EarlyReflections::processRun(std::span<Stereo> signal, Stereo* tailInput, const Gains& gains,
                                  DenormalOffset offset)
{
    using namespace early_line;
    std::array<float*, kEarlyLineCount> line{};
    std::ranges::transform(lines, line.begin(), [&](const Line& l) { return &memory[l.segment.start + l.cursor]; });

    // Local copies, which can stay in registers.
    auto [preDelay, pairs] = state;
    Stereo faded = fade;
    const auto advanceEarlyFade = [&, step = Stereo(fadeIn.fraction())] { faded = fadeIn.next(faded, step); };

    for (std::size_t i = 0; i < signal.size(); ++i) {
        const Stereo plain = signal[i] + offset.next();
        const Stereo direct = plain * gains.input;

        Stereo reflections = preDelay * gains.preDelayOut;
        Stereo upstream = preDelay;
        const Stereo mono = preDelay * gains.preDelayFeedback + (direct + direct.swapped());
        preDelay = rollOff.next(preDelay, std::exchange(line[kPreDelay][i], static_cast<float>(mono.left())));

#pragma GCC unroll kEarlyPairCount
        for (int pair = 0; pair < kEarlyPairCount; ++pair) {
            const Stereo own = pairs[pair];
            const Stereo partner = own.swapped();
            const Stereo fed = upstream * gains.feedAlong + partner * gains.pairFeedback + direct;
            pairs[pair] = rollOff.next(own, exchange(line[fedFromLeft(pair)][i], line[fedFromRight(pair)][i], fed));
            reflections += partner * gains.oppositeOut[pair] + own * gains.sameSideOut[pair];
            upstream = own;
        }

        const Stereo delayed = exchange(line[kCompensationLeft][i], line[kCompensationRight][i], plain);
        const Stereo send =
            direct * gains.directToTail + reflections * gains.reflectionsToTail + delayed * gains.delayedToTail;
        const Stereo standIn = (1 - faded) * plain;
        tailInput[i] = faded * send + standIn;
        signal[i] = faded * reflections + standIn;
        advanceEarlyFade();
    }
    state = {preDelay, pairs};
    fade = faded;
}

} // namespace reverb
