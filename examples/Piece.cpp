#include "examples/Piece.h"

#include <cmath>
#include <numbers>
#include <random>

namespace examples {
namespace {

constexpr double kStepSeconds = 0.27; // a quaver
constexpr int kStepsPerBar = 8;
constexpr double kPauseSeconds = 2;

double pitch(int note)
{
    return 440 * std::exp2((note - 69) / 12.0);
}

/// Adds a sound that dies away by 60 dB in the given time. `pan` runs from 0 (left) to 1 (right).
template <class Wave>
void strike(support::Audio& mix, double start, double seconds, double level, double pan, Wave wave)
{
    const auto first = static_cast<std::size_t>(start * kPieceRate);
    const double decay = std::pow(0.001, 1 / (seconds * kPieceRate));
    for (std::size_t frame = 0; frame < seconds * kPieceRate; ++frame, level *= decay) {
        const double sample = level * wave(static_cast<double>(frame) / kPieceRate);
        mix[0].at(first + frame) += static_cast<float>(sample * std::sqrt(1 - pan));
        mix[1].at(first + frame) += static_cast<float>(sample * std::sqrt(pan));
    }
}

auto tone(double frequency, double brightness)
{
    return [=](double time) {
        const double phase = 2 * std::numbers::pi * frequency * time;
        return std::sin(phase + brightness / (1 + 12 * time) * std::sin(2 * phase));
    };
}

double kickDrum(double time)
{
    return std::sin(2 * std::numbers::pi * (48 * time + 2.5 * (1 - std::exp(-40 * time))));
}

} // namespace

support::Audio playPiece()
{
    constexpr int kMelody[2 * kStepsPerBar] = {69, 72, 76, 72, 79, 76, 72, 76, 65, 69, 72, 77, 67, 71, 74, 81};
    constexpr int kBass[] = {45, 45, 41, 43};

    std::minstd_rand random;
    const auto hiss = [&](double) { return std::uniform_real_distribution(-1.0, 1.0)(random); };

    auto mix = support::silence(static_cast<int>((std::size(kMelody) * kStepSeconds + kPauseSeconds) * kPieceRate));
    for (int step = 0; step < std::ssize(kMelody); ++step) {
        const double start = step * kStepSeconds;
        const double level = step < kStepsPerBar ? 0.25 : 1.0;
        strike(mix, start, 0.9, 0.22 * level, step % 2 == 0 ? 0.3 : 0.7, tone(pitch(kMelody[step]), 2));
        strike(mix, start, 0.08, 0.08 * level, 0.65, hiss);
        if (step % 4 == 0) {
            strike(mix, start, 0.4, 0.55 * level, 0.5, kickDrum);
            strike(mix, start, 1.8, 0.3 * level, 0.5, tone(pitch(kBass[step / 4]), 1));
        } else if (step % 4 == 2) {
            strike(mix, start, 0.25, 0.45 * level, 0.45, hiss);
        }
    }
    return mix;
}

} // namespace examples
