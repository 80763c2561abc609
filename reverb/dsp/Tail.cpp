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

/// Between two rings, so that their write positions do not all fall into one set of the processor's cache.
constexpr int kGapFrames = 40;
constexpr int kMostFramesForALoop =
    (kAllpassFrames + kDelayFrames) * CDspProcessor::kMaxRateMultiplier + 2 * kGapFrames;

/// After this write position comes 0, which is the same slot of every ring. So once in 12 hours at 48 kHz a frame
/// replaces the one before it, and what is in the lines comes out one sample late.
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

/// A tap that reads a ring from a position onwards. Above 48 kHz the index mask has always dropped the lowest bits of
/// the position, one bit for each doubling of the rate (the granularity is 2 or 4). So a tap reads each frame that
/// many times over, and hears only the frames written at a position with those bits clear: at each position it reads
/// the first such one at or after it.
template <std::uint32_t Granularity>
class Tap
{
public:
    Tap() = default;
    Tap(std::span<const StoredFrame> ring, std::uint32_t position)
    {
        const std::uint32_t last = (position + Granularity - 1) & (ring.size() - 1);
        frames = ring.subspan(last & kCoarse);
        round = last & (Granularity - 1);
    }

    /// The frames that can be read before the tap passes the end of its ring.
    std::size_t size() const { return frames.size() - round; }

    const StoredFrame& operator[](std::size_t frame) const { return frames[(frame + round) & kCoarse]; }

private:
    static constexpr std::size_t kCoarse = ~std::size_t{Granularity - 1};

    std::span<const StoredFrame> frames;
    std::uint32_t round = 0;
};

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

/// One loop, on both sides at once, from a write position until the first of its taps reaches the end of its ring.
template <std::uint32_t Granularity>
class Tail::LoopRun
{
public:
    /// The left and the right tap of the allpass are modulated opposite ways.
    LoopRun(const Tail& tail, int pair, std::uint32_t position, int leftOffset)
        : dispersion(tail.dispersion), tapGain(1 - dispersion * dispersion), damping(tail.damping),
          sum(tail.loops[pair].dampingSum)
    {
        const Loop& loop = tail.loops[pair];
        const auto [allpassLength, delayLength, decayGain] = tail.geometry.pairs[pair];
        allpassIn = from(loop.allpass, position);
        leftTap = Tap<Granularity>(loop.allpass, position - (allpassLength + leftOffset));
        rightTap = Tap<Granularity>(loop.allpass, position - (allpassLength - leftOffset));
        delayIn = from(loop.delay, position);
        delayOut = Tap<Granularity>(loop.delay, position - delayLength);

        // What goes round again is g (damped + g (diffused - damped)): the shorter the decay, the duller.
        diffusedGain = decayGain * decayGain;
        sumGain = (decayGain - decayGain * decayGain) * damping.fraction();
    }

    std::size_t frames() const
    {
        return std::min({allpassIn.size(), leftTap.size(), rightTap.size(), delayIn.size(), delayOut.size()});
    }

    Stereo dampingSum() const { return sum; }

    /// Takes the frames in order, and returns for each the damping sum before it, which is the loop's output.
    Stereo doNewDelay(std::size_t frame, Stereo input)
    {
        const Stereo tap = Stereo::load(leftTap[frame].left, rightTap[frame].right);
        const Stereo delayed = Stereo::load(delayOut[frame]);
        const Stereo diffused = tap * tapGain - dispersion * delayed;
        (delayed + dispersion * tap).store(allpassIn[frame]);
        (diffused * diffusedGain + (sum * sumGain + input)).store(delayIn[frame]);
        return std::exchange(sum, damping.next(sum, diffused));
    }

private:
    std::span<StoredFrame> allpassIn, delayIn;
    Tap<Granularity> leftTap, rightTap, delayOut;
    Stereo dispersion, tapGain;
    OnePole damping;
    Stereo diffusedGain, sumGain;
    Stereo sum;
};

Tail::Tail() : memory(kTailPairCount * kMostFramesForALoop) {}

void Tail::setSampleRate(float rate)
{
    modulation.setSampleRate(rate);

    // Rings no larger than the rate needs stay in the processor's cache.
    const int multiplier = CDspProcessor::rateMultiplier(rate);
    granularity = static_cast<std::uint32_t>(multiplier);
    std::span<StoredFrame> unused = memory;
    const auto take = [&](std::size_t frames) {
        return std::exchange(unused, unused.subspan(frames + kGapFrames)).first(frames);
    };
    for (Loop& loop : loops) {
        loop.allpass = take(kAllpassFrames * multiplier);
        loop.delay = take(kDelayFrames * multiplier);
    }
}

void Tail::setDispersion(double coefficient)
{
    dispersion = {std::abs(coefficient), kRightDispersion * coefficient};
}

void Tail::setDamping(double fraction)
{
    const double rescale = damping.retune(fraction);
    for (Loop& loop : loops)
        loop.dampingSum *= rescale;
}

void Tail::reset()
{
    for (Loop& loop : loops) {
        std::ranges::fill(loop.allpass, StoredFrame{});
        std::ranges::fill(loop.delay, StoredFrame{});
        loop.dampingSum = 0;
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
    // The sides share seven outputs, not eight: the last pair has never been among them.
    for (int pair = 0; pair < kTailPairCount; pair += 2)
        processTwoLoops(pair, signal, offset, leftShared, pair + 2 < kTailPairCount ? rightShared : unshared);

    const double outputGain = damping.fraction() * kLoopOutputGain;
    const Stereo ownGain = ((1 - crossWeight) * 0.5 + 0.5) * outputGain;
    const Stereo crossGain = crossWeight * outputGain;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const Stereo even = std::exchange(leftShared[i], 0);
        const Stereo odd = std::exchange(rightShared[i], 0);
        const Stereo last = std::exchange(unshared[i], 0);
        signal[i] = (even + odd + last) * ownGain + (even.left() + odd.right()) * crossGain;
    }
}

// Each loop has to wait for its own damping filter, and two of them fill each other's waits.
void Tail::processTwoLoops(int evenPair, std::span<const Stereo> input, int offset, Slice& evenBus, Slice& oddBus)
{
    switch (granularity) {
    case 1:
        return processTwoLoops<1>(evenPair, input, offset, evenBus, oddBus);
    case 2:
        return processTwoLoops<2>(evenPair, input, offset, evenBus, oddBus);
    default:
        return processTwoLoops<4>(evenPair, input, offset, evenBus, oddBus);
    }
}

template <std::uint32_t Granularity>
void Tail::processTwoLoops(int evenPair, std::span<const Stereo> input, int offset, Slice& evenBus, Slice& oddBus)
{
    const Stereo inputScale = geometry.inputScale;
    for (std::size_t done = 0; done < input.size();) {
        const std::uint32_t position = writePosition + done;
        LoopRun<Granularity> even(*this, evenPair, position, offset);
        LoopRun<Granularity> odd(*this, evenPair + 1, position, -offset);
        const std::size_t frames = std::min({input.size() - done, even.frames(), odd.frames()});
        for (std::size_t i = 0; i < frames; ++i) {
            const Stereo frame = input[done + i] * inputScale;
            evenBus[done + i] += even.doNewDelay(i, frame);
            oddBus[done + i] += odd.doNewDelay(i, frame);
        }
        loops[evenPair].dampingSum = even.dampingSum();
        loops[evenPair + 1].dampingSum = odd.dampingSum();
        done += frames;
    }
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
