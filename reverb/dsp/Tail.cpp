#include "reverb/dsp/Tail.h"

#include "reverb/dsp/DspProcessor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace reverb {
namespace {

/// The delay lengths at full size and 48 kHz.
constexpr std::array<int, kTailPairCount> TailLengthTable = {1579, 1949, 2113, 2293, 2317, 2467, 2647, 3113};
constexpr double kAllpassToDelayLength = 0.314159;

/// Ring sizes at a rate multiplier of 1.
constexpr int kAllpassFrames = 1024;
constexpr int kDelayFrames = 4096;
static_assert(TailLengthTable.back() < kDelayFrames);
static_assert(TailLengthTable.back() * kAllpassToDelayLength + TailModulation::kMaxOffset < kAllpassFrames);

/// After this write position comes 0, which is the same slot of every ring.
constexpr std::uint32_t kLastWritePosition = 1U << 31;

/// At full size and a reverb time of one second, the input scale is 1 less 10 to the minus this.
constexpr double kInputScaleExponent = 7941.0 / 4800;
constexpr double kRightDispersion = 0.97;
constexpr double kLoopOutputGain = 0.1666666;

/// The part of a ring from a position to its end.
std::span<StoredFrame> from(std::span<StoredFrame> ring, std::uint32_t position)
{
    return ring.subspan(position & (ring.size() - 1));
}

} // namespace

double decayGainForLength(int length, double reverbTime, float sampleRate)
{
    return std::pow(10.0, -(length * 3) / (sampleRate * reverbTime));
}

TailGeometry TailGeometry::of(double size, double reverbTime, float sampleRate)
{
    const double scale = size * CDspProcessor::rateMultiplier(sampleRate);
    TailGeometry geometry;
    for (int pair = 0; pair < kTailPairCount; ++pair) {
        const auto delayLength = static_cast<int>(scale * TailLengthTable[pair]);
        geometry.pairs[pair] = {static_cast<int>(scale * (TailLengthTable[pair] * kAllpassToDelayLength)), delayLength,
                                decayGainForLength(delayLength, reverbTime, sampleRate)};
    }
    geometry.inputScale = 1 - std::pow(10.0, -kInputScaleExponent * size / reverbTime);
    return geometry;
}

Tail::Tail() : memory(kTailPairCount * (kAllpassFrames + kDelayFrames) * CDspProcessor::kMaxRateMultiplier) {}

void Tail::setSampleRate(float rate)
{
    modulation.setSampleRate(rate);

    // Rings no larger than the rate needs stay in the processor's cache.
    const int multiplier = CDspProcessor::rateMultiplier(rate);
    std::span<StoredFrame> unused = memory;
    const auto take = [&](std::size_t frames) { return std::exchange(unused, unused.subspan(frames)).first(frames); };
    for (Loop& loop : loops) {
        loop.allpass = take(kAllpassFrames * multiplier);
        loop.delay = take(kDelayFrames * multiplier);
    }
}

void Tail::setDispersion(double coefficient)
{
    dispersion = {std::abs(coefficient), kRightDispersion * coefficient};
}

void Tail::reset()
{
    for (Loop& loop : loops) {
        std::ranges::fill(loop.allpass, StoredFrame{});
        std::ranges::fill(loop.delay, StoredFrame{});
        loop.damped = 0;
    }
    writePosition = 0;
}

void Tail::process(std::span<Stereo> signal)
{
    traceDeadLoops(signal.size());
    while (!signal.empty()) {
        const std::size_t positionsLeft = kLastWritePosition - writePosition + 1;
        const TailModulation::Run run = modulation.updateTailModulation(std::min(signal.size(), positionsLeft));
        processRun(signal.first(run.frames), run.offset);
        writePosition = run.frames == positionsLeft ? 0 : writePosition + run.frames;
        signal = signal.subspan(run.frames);
    }
}

void Tail::processRun(std::span<Stereo> signal, int offset)
{
    const Stereo inputScale = geometry.inputScale;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        signal[i] = signal[i] * inputScale;
        leftShared[i] = rightShared[i] = unshared[i] = 0;
    }

    // The sides share seven outputs, not eight: the last pair has never been among them.
    for (int pair = 0; pair < kTailPairCount; pair += 2) {
        doNewDelay(pair, signal, offset, leftShared);
        doNewDelay(pair + 1, signal, -offset, pair + 2 < kTailPairCount ? rightShared : unshared);
    }

    const Stereo ownGain = ((1 - crossWeight) * 0.5 + 0.5) * kLoopOutputGain;
    const Stereo crossGain = crossWeight * kLoopOutputGain;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const Stereo shared(leftShared[i].left(), rightShared[i].right());
        signal[i] = (leftShared[i] + rightShared[i] + unshared[i]) * ownGain + (shared + shared.swapped()) * crossGain;
    }
}

// Runs one pair's loop, on both sides at once, and adds its output to the bus. The two allpass taps move opposite ways.
void Tail::doNewDelay(int pair, std::span<const Stereo> input, int leftOffset, Slice& bus)
{
    const auto [allpassLength, delayLength, decayGain] = geometry.pairs[pair];
    Loop& loop = loops[pair];

    // Local copies, which can stay in registers.
    const Stereo coefficient = dispersion;
    const OnePole lowPass = damping;
    Stereo damped = loop.damped;
    // What goes round again is g (damped + g (diffused - damped)): the shorter the decay, the more of it is damped.
    const Stereo diffusedGain = decayGain * decayGain;
    const Stereo dampedGain = decayGain - decayGain * decayGain;

    for (std::size_t done = 0; done < input.size();) {
        const std::uint32_t now = writePosition + done;
        const auto allpassIn = from(loop.allpass, now);
        const auto leftTap = from(loop.allpass, now - (allpassLength + leftOffset));
        const auto rightTap = from(loop.allpass, now - (allpassLength - leftOffset));
        const auto delayIn = from(loop.delay, now);
        const auto delayOut = from(loop.delay, now - delayLength);
        const std::size_t frames = std::min(
            {input.size() - done, allpassIn.size(), leftTap.size(), rightTap.size(), delayIn.size(), delayOut.size()});

        for (std::size_t i = 0; i < frames; ++i) {
            const Stereo tap = Stereo::load(leftTap[i].left, rightTap[i].right);
            const Stereo intoAllpass = Stereo::load(delayOut[i]) + coefficient * tap;
            const Stereo diffused = tap - coefficient * intoAllpass;
            intoAllpass.store(allpassIn[i]);
            (diffused * diffusedGain + damped * dampedGain + input[done + i]).store(delayIn[i]);
            bus[done + i] += damped;
            damped = lowPass.next(damped, diffused);
        }
        done += frames;
    }
    loop.damped = damped;
}

// A gain underflows to 0 only at a sample rate below 150 Hz, so this points to a host that has given a wrong one.
void Tail::traceDeadLoops(std::size_t frames) const
{
    const auto isDead = [](const TailGeometry::Pair& pair) { return pair.decayGain == 0; };
    if (std::ranges::none_of(geometry.pairs, isDead))
        return;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        for (long pair = 0; pair < kTailPairCount; ++pair) {
            if (isDead(geometry.pairs[pair]))
                std::printf("CValmereReverbNative::doNewDelayL m_rtCalcL[%ld] = %lf\n", pair, 0.0);
        }
    }
}

} // namespace reverb
