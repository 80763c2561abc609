#pragma once

#include "reverb/dsp/Elements.h"
#include "reverb/dsp/TailModulation.h"

#include <cstdint>
#include <span>
#include <vector>

namespace reverb {

inline constexpr int kTailPairCount = 8;

/// The gain that brings a signal down by 60 dB in the reverb time, when it is applied once in so many samples.
double decayGainForLength(int length, double reverbTime, float sampleRate);

/// The lengths and gains of the tail, which are the same on the left and the right.
struct TailGeometry
{
    struct Pair
    {
        int allpassLength = 0;
        int delayLength = 0;
        double decayGain = 0;
    };

    /// The size is 0.15 to 1 and the reverb time in seconds.
    static TailGeometry of(double size, double reverbTime, float sampleRate);

    std::array<Pair, kTailPairCount> pairs;
    /// Turns the input down as the decay grows longer, so that the tail stays about as loud.
    double inputScale = 0;
};

/// The reverb tail: on each side eight independent loops, each a pair of a delay and a modulated allpass.
class Tail
{
public:
    Tail();

    /// The lines keep their samples only if the rate multiplier stays the same.
    void setSampleRate(float rate);
    /// The geometry must be for the rate that was last set.
    void setGeometry(const TailGeometry& newGeometry) { geometry = newGeometry; }
    /// -0.5 to 0.5: the coefficient of the allpasses.
    void setDispersion(double coefficient);
    void setDamping(double fraction);
    /// 0 keeps the two sides apart; 1 gives them the most in common.
    void setCrossWeight(double weight) { crossWeight = weight; }

    /// Silences the lines. The modulation runs on.
    void reset();

    /// Replaces the input with the tail.
    void process(std::span<Stereo> signal);

    TailModulation modulation;

private:
    /// The two lines of a pair. Each is a ring whose size is a power of two, with left and right side by side.
    struct Loop
    {
        std::span<StoredFrame> allpass;
        std::span<StoredFrame> delay;
        Stereo dampingSum;
    };

    template <std::uint32_t Granularity>
    class LoopRun;

    void processRun(std::span<Stereo> signal, int offset);
    void processTwoLoops(int evenPair, std::span<const Stereo> input, int offset, Slice& evenBus, Slice& oddBus);
    template <std::uint32_t Granularity>
    void processTwoLoops(int evenPair, std::span<const Stereo> input, int offset, Slice& evenBus, Slice& oddBus);
    void traceDeadLoops(std::size_t frames) const;

    TailGeometry geometry;
    Stereo dispersion;
    OnePole damping;
    double crossWeight = 0;

    std::vector<StoredFrame> memory;
    std::array<Loop, kTailPairCount> loops;
    std::uint32_t writePosition = 0;
    /// The rate multiplier: the taps read only every so many frames' writes (see Tap).
    std::uint32_t granularity = 1;

    /// The loops' damping sums are added up on three buses. Both outputs get the left side of the first and the right
    /// side of the second, besides their own side of all three. The buses are all zero between runs.
    Slice leftShared, rightShared, unshared;
};

} // namespace reverb
