#pragma once

#include <array>

namespace reverb::plain {

/// A band of the equaliser for PlainReverb: each formula written out in full, one channel and one sample at a time.
class Band
{
public:
    enum Type
    {
        Low = 1,
        High = 2,
        LowMid = 4,
        Mid = 5,
        HighMid = 6,
        HighPass = 7,
        LowPass = 8,
    };

    Band(Type type, double outputGain) : type(type), outputGain(outputGain) {}

    void recalculate();
    void reset();
    /// The right channel, 1, also moves the glide on.
    double process(int channel, double u);

    Type type;
    bool in = false;
    bool shelf = false;
    double rate = 48000;
    double frequency = 100;
    double gain = 0;
    double q = 0.5;

private:
    using Coefficients = std::array<long double, 5>;

    Coefficients design() const;
    Coefficients peak(long double g, bool cut) const;
    Coefficients highShelf(long double g, bool cut) const;
    int rampLength() const { return rate > 100000 ? 2048 : rate > 50000 ? 1024 : 512; }

    double outputGain;
    std::array<double, 5> target{}, c{};
    std::array<double, 2> s1{}, s2{};
    int rampCount = 0;
    double dither = 7e-15;
};

} // namespace reverb::plain
