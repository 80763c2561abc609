#include "tests/reverb/PlainReverb.h"

#include "reverb/effect/ParameterTable.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace reverb::plain {
namespace {

using enum Parameter::Index;

double wetWeight(double x)
{
    return 1 - (1 - x) * (1 - x);
}

double dryWeight(double x)
{
    return 1 - x * x;
}

} // namespace

Reverb::Reverb()
{
    for (int index = 0; index < kParameterCount; ++index)
        values[index] = parameterRow(index).defaultValue;
    for (int index = 0; index < kParameterCount; ++index)
        v[index] = real(index);
    for (auto* buffer : {&buffer1, &buffer2, &buffer3})
        buffer->resize(524288);
    for (int index = 0; index < kParameterCount; ++index)
        setParameter(index, values[index]);
}

void Reverb::resume(float sampleRate, bool monoInput)
{
    rate = sampleRate;
    mono = monoInput;
    const int whole = static_cast<int>(rate);
    multiplier = whole <= 51000 ? 1 : whole <= 102000 ? 2 : 4;
    for (Band& band : bands) {
        band.rate = rate;
        band.recalculate();
        band.reset();
    }
    for (auto* buffer : {&buffer1, &buffer2, &buffer3})
        std::ranges::fill(*buffer, 0.0F);
    position = 0;
    damping = {};
    s = {};
    lowPass = {};
    for (int index = 0; index < kParameterCount; ++index)
        setParameter(index, values[index]);
}

double Reverb::real(int index) const
{
    const ParameterDescriptor& row = parameterRow(index);
    double x = values[index];
    double lo = row.minimum;
    double hi = index == CompDelay && values[CompTrack] <= 0.5 ? 30 : row.maximum;
    if (lo > hi) {
        x = 1 - x;
        std::swap(lo, hi);
    }
    const double t = (2 * x - 1) * 1.01F;
    double result = x > 0.5 ? 1 : 0;
    if (row.curve == Curve::Quadratic) {
        const double middle = static_cast<float>((lo + hi) * 0.5);
        result = middle + static_cast<float>(t * t) * ((t < 0 ? lo : hi) - middle);
    }
    if (row.curve == Curve::Exponential)
        result = lo * std::pow(hi / lo, std::clamp((t + 1) * 0.5, 0.0, 1.0));
    if (row.curve == Curve::Linear)
        result = lo + x * (hi - lo);
    if (row.curve == Curve::InvertedQuadratic)
        result = lo + (1 - (x - 1) * (x - 1)) * (hi - lo);
    return std::clamp(result, lo, hi);
}

void Reverb::setParameter(int index, float value)
{
    values[index] = value;
    v[index] = real(index);
    if (index == InputGain)
        inputGain = std::pow(10.0, 0.05 * v[index]);
    if (index == EarlyShape || index == EarlyPos || index == EarlySize || index == CompDelay)
        layOutEarlyLines();
    if (index == ReverbTime || index == OverallSize)
        sizeTail();
    if (index == CompTrack)
        setParameter(CompDelay, values[CompDelay]);
    if (index >= LfFreq)
        applyToBand(index);
}

void Reverb::applyToBand(int index)
{
    const int number = index <= LfType ? 0 : std::min((index - LmfFreq) / 4 + 1, 4);
    const int first = number == 0 ? LfFreq : LmfFreq + 4 * (number - 1);
    Band& band = bands[number];
    band.frequency = v[first];
    band.q = v[first + 1];
    band.gain = v[first + 2];
    band.in = v[first + 3] > 0;
    if (index == LfType || index == HfType) {
        const int type = static_cast<int>(std::floor(v[index] + 0.5));
        band.shelf = type == 3;
        if (index == LfType)
            band.type = type == 2 ? Band::HighPass : Band::Low;
        else
            band.type = type == 2 ? Band::LowPass : Band::High;
    }
    band.recalculate();
}

void Reverb::layOutEarlyLines()
{
    constexpr double kShapes[4][5] = {{1.9998974399999998, 3.805953688, 6.770688379999999, 6.817287932, 8.82964428},
                                      {2.0, 2.82, 4.46, 6.321, 7.21},
                                      {1.99614, 2.350254, 3.177756, 4.215377999999999, 6.489},
                                      {2.0, 2.23575, 2.8285, 3.605, 6.325}};
    const double* t = kShapes[static_cast<int>(v[EarlyShape])];
    const double b = rate * v[EarlySize] * 0.0028873361436738466;
    const auto d = static_cast<int>((v[CompTrack] > 0 ? b : rate * 0.0028873361436738466) * v[CompDelay]);
    const auto preDelay = static_cast<int>((t[0] * (0.5 - v[EarlyPos] * 0.005)) * b);
    const auto l = [&](int k) { return static_cast<int>(b * t[k]); };
    const int lengths[11] = {preDelay, l(1), l(1) / 2, l(2) / 2, l(2), l(3), l(3) / 2, l(4) / 2, l(4), d, d};

    float* next1 = buffer1.data();
    float* next2 = &buffer2[72704];
    for (int line = 0; line < 11; ++line) {
        float*& next = line == 1 || line == 3 || line == 5 ? next2 : next1;
        lines[line] = {next, std::max(lengths[line], 1), 0};
        next += lines[line].length;
    }
    fade = 0;
}

void Reverb::sizeTail()
{
    constexpr double kLengths[16] = {496.05706100000003, 1579, 612.2958910000001, 1949, 663.8179670000001, 2113,
                                     720.3665870000001,  2293, 727.9064030000001, 2317, 775.030253,        2467,
                                     831.578873,         2647, 977.9769670000001, 3113};
    for (int line = 0; line < 16; ++line)
        tailLengths[line] = static_cast<int>(v[OverallSize] * multiplier * kLengths[line]);
    tailInputScale = 1 - std::pow(10.0, (7941 * v[OverallSize]) / (-4800 * v[ReverbTime]));
    for (int pair = 0; pair < 8; ++pair)
        tailGains[pair] = std::pow(10.0, -(tailLengths[2 * pair + 1] * 3) / (rate * v[ReverbTime]));
}

double Reverb::Line::step(double value)
{
    const double output = std::exchange(start[index], static_cast<float>(value));
    index = (index + 1) % length;
    return output;
}

void Reverb::early(Pair input, Pair& reflections, Pair& tailInput)
{
    const double fb = v[EarlyFeedback] * 0.01, fbs = v[EarlyPhase] > 0 ? -fb : fb;
    const double fa = v[EarlyFeedAlong] * 0.01 < 1.28 - fb ? v[EarlyFeedAlong] * 0.01 : 1.28 - fb;
    const double c = fb == 0 || 0.6 / fb > 1 ? 1.0 : 0.6 / fb;
    const double k = (1 - v[EarlyRollOff] * 0.08) / multiplier;
    const double taper = v[EarlyTaper] * 0.01, width = 1 - v[EarlyWidth] * 0.01;
    const double cL = input[0] * c, cR = input[1] * c;
    const std::array old = s;

    reflections = {0.303 * old[0], 0.303 * old[0]};
    s[0] += k * (lines[0].step(old[0] * fbs + cR + cL) - s[0]);
    for (int pair = 0; pair < 4; ++pair) {
        const int r = 2 * pair + 1, l = r + 1;
        const double w = 0.303 * taper + (1 - taper) * std::array{0.2163, 0.1357, 0.0957, 0.0839}[pair];
        const double d = std::array{0.5, 0.25, 0.85, 0.3}[pair] * width;
        s[r] += k * (lines[r].step(old[pair == 0 ? 0 : r - 2] * fa + old[l] * fb + cR) - s[r]);
        s[l] += k * (lines[l].step(old[pair == 0 ? 0 : l - 2] * fa + old[r] * fbs + cL) - s[l]);
        reflections[0] += w * old[r] + d * (w * old[l]);
        reflections[1] += w * old[l] + d * (w * old[r]);
    }
    for (int side = 0; side < 2; ++side) {
        const double p = input[side] * c * dryWeight(v[EarlyMix]) + reflections[side] * wetWeight(v[EarlyMix]);
        const double delayed = lines[9 + side].step(input[side]);
        tailInput[side] =
            fade * (p * wetWeight(v[TailInput]) + delayed * dryWeight(v[TailInput])) + (1 - fade) * input[side];
        reflections[side] = fade * reflections[side] + (1 - fade) * input[side];
    }
}

double Reverb::tailPair(int side, int pair, int modulation, double input)
{
    const int region = 4096 * multiplier, mask = 4095 * multiplier;
    const auto at = [&](int line, int delay) -> float& {
        return buffer3[(16 * side + line) * region + ((position + delay) & mask)];
    };
    const double d = side == 0 ? std::abs(v[Dispersion] * 0.005) : 0.97 * (v[Dispersion] * 0.005);
    const double gain = tailGains[pair];
    const double old = damping[side][pair];

    const double f = at(2 * pair, tailLengths[2 * pair] + modulation);
    const double g = at(2 * pair + 1, tailLengths[2 * pair + 1]) + d * f;
    const double h = f + -d * g - old;
    damping[side][pair] = old + (1 - v[LateRollOff] * 0.08) / multiplier * h;
    at(2 * pair, 0) = static_cast<float>(g);
    at(2 * pair + 1, 0) = static_cast<float>(gain * (old + gain * h) + input);
    return old * 0.1666666;
}

Reverb::Pair Reverb::tail(Pair input)
{
    phase = phase >= 1.0 ? -1.0 : phase + 1 / (rate * 4.1666666);
    const double difference = v[PhaseDiff] * 0.01, scale = difference > 0 ? 1.9e-6 : -1.9e-6;
    const double swing = (std::sin(3.1415926535898 * phase) * 0.5 + 0.5) * scale * (v[PhaseMod] * 0.01);
    const int m = static_cast<std::int32_t>(static_cast<std::int64_t>((swing + 1.9e-6 * difference) * 2147483646)) >> 8;

    Pair sum{};
    double cross = 0;
    for (int side = 0; side < 2; ++side) {
        for (int pair = 0; pair < 8; ++pair) {
            const double output = tailPair(side, pair, pair % 2 == side ? m : -m, input[side] * tailInputScale);
            sum[side] += output;
            if (pair % 2 == side && pair != 7)
                cross += output;
        }
    }
    --position;
    const double crossWeight = 1 - (v[Diversity] - 50) * 0.02, ownWeight = (1 - crossWeight) * 0.5 + 0.5;
    return {sum[0] * ownWeight + cross * crossWeight, sum[1] * ownWeight + cross * crossWeight};
}

Reverb::Pair Reverb::sample(Pair input)
{
    const double w = mono ? 1.0 : (100 - v[Separation]) * 0.01;
    Pair dry{}, separated{}, equalised{}, reflections{}, tailInput{}, output{};
    for (int side = 0; side < 2; ++side) {
        dry[side] = (input[side] + offset) * inputGain;
        lowPass[side] += (dry[side] - lowPass[side]) * ((v[LfRollOff] * 0.004995 + 0.0005) / multiplier);
        separated[side] = ((1 - w) * 0.5 + 0.5) * 0.125 * (dry[side] - lowPass[side]);
    }
    for (int side = 0; side < 2; ++side) {
        equalised[side] = separated[side] + w * (separated[0] + separated[1]);
        for (Band& band : bands)
            equalised[side] = band.process(side, equalised[side]);
        equalised[side] += offset;
    }
    early(equalised, reflections, tailInput);
    const Pair late = tail(tailInput);
    for (int side = 0; side < 2; ++side) {
        const double wet = (late[side] * wetWeight(v[ReverbMix]) + reflections[side] * dryWeight(v[ReverbMix])) * 8;
        output[side] = v[WetOnly] > 0 ? wet : dry[side] * dryWeight(v[WetDry]) + wet * wetWeight(v[WetDry]);
    }
    fade += ((1 - fade) + offset) * (1 / (multiplier * 44100.0));
    offset = -offset;
    return output;
}

support::Audio Reverb::process(const support::Audio& input)
{
    support::Audio output = input;
    for (std::size_t frame = 0; frame < input[0].size(); ++frame) {
        const Pair result = sample({input[0][frame], input[mono ? 0 : 1][frame]});
        output[0][frame] = static_cast<float>(result[0]);
        output[1][frame] = static_cast<float>(result[1]);
    }
    return output;
}

} // namespace reverb::plain
