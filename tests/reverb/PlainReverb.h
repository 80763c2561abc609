#pragma once

#include "reverb/CommonPluginCode/ProgramData.h"
#include "tests/reverb/PlainBand.h"
#include "tests/support/plugin/Audio.h"

#include <cstdint>
#include <vector>

namespace reverb::plain {

/// The definition of the reverb's sound, up to 192 kHz, against which the fast engine is checked. It works a sample at
/// a time, takes a sine for each, applies every parameter at once, and shares no code with the engine. Keep it so.
class Reverb
{
public:
    /// Opened, with the default program.
    Reverb();

    void resume(float sampleRate, bool monoInput = false);
    void setParameter(int index, float value);
    support::Audio process(const support::Audio& input);

private:
    using Pair = std::array<double, 2>;

    struct Line
    {
        float* start = nullptr;
        int length = 0;
        int index = 0;

        double step(double value);
    };

    double real(int index) const;
    void applyToBand(int index);
    void layOutEarlyLines();
    void sizeTail();
    void early(Pair input, Pair& reflections, Pair& tailInput);
    double tailPair(int side, int pair, int modulation, double input);
    Pair tail(Pair input);
    Pair sample(Pair input);

    ParameterValues values{};
    std::array<double, kParameterCount> v{};
    float rate = 44100;
    int multiplier = 1;
    bool mono = false;
    double offset = 7e-15;

    Pair lowPass{};
    std::array<Band, 5> bands{{{Band::Low, 1.414213562},
                               {Band::LowMid, 1.414213562},
                               {Band::Mid, 4},
                               {Band::HighMid, 5},
                               {Band::High, 12.8}}};

    std::vector<float> buffer1, buffer2, buffer3;
    std::array<Line, 11> lines;
    std::array<double, 9> s{};
    double fade = 0;

    std::array<int, 16> tailLengths{};
    std::array<double, 8> tailGains{};
    double tailInputScale = 0;
    std::array<std::array<double, 8>, 2> damping{};
    std::int32_t position = 0;
    double phase = 0;
    double inputGain = 1;
};

} // namespace reverb::plain
