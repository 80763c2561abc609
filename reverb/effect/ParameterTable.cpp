#include "reverb/effect/ParameterTable.h"

#include <iterator>

namespace reverb {
namespace {

// clang-format off
constexpr ParameterDescriptor ReverbParameterTable[] = {
//   name               short name unit            default minimum maximum curve
    {"Input Gain",      "InGain",  Unit::Decibels, 1,      -144,   0,      Curve::InvertedQuadratic},
    {"Separation",      "Separ",   Unit::Percent,  0.754F, 0,      100,    Curve::Linear},
    {"LF RollOff",      "LFRoll",  Unit::Plain,    0,      0,      10,     Curve::Linear},
    {"Early Shape",     "EShape",  Unit::Plain,    1,      0,      3,      Curve::Linear},
    {"Early Pos",       "EPos",    Unit::Percent,  0,      -100,   80,     Curve::Linear},
    {"Early Size",      "ESize",   Unit::Metres,   0.2F,   0.1F,   30,     Curve::Linear},
    {"Early Width",     "EWidth",  Unit::Percent,  0.758F, 0,      130,    Curve::Linear},
    {"Early Taper",     "ETaper",  Unit::Percent,  0.787F, 0,      100,    Curve::Linear},
    {"Early FeedAlong", "EFeedA",  Unit::Percent,  0.539F, 0,      100,    Curve::Linear},
    {"Early Feedback",  "EFeedb",  Unit::Percent,  0.52F,  0,      90,     Curve::Linear},
    {"Early Phase",     "EPhase",  Unit::InOut,    1,      0,      1,      Curve::Switch},
    {"Early RollOff",   "ERoll",   Unit::Plain,    0.68F,  0,      10,     Curve::Linear},
    {"Reverb Time",     "RevTim",  Unit::Seconds,  0.133F, 0.2F,   10,     Curve::Exponential},
    {"Overall Size",    "Size",    Unit::Plain,    0.459F, 0.15F,  1,      Curve::Linear},
    {"Dispersion",      "Disper",  Unit::Percent,  0.866F, -100,   100,    Curve::Linear},
    {"Phase Diff",      "PhDiff",  Unit::Percent,  1,      -100,   100,    Curve::Linear},
    {"Phase Mod",       "PhMod",   Unit::Percent,  0.678F, 0,      100,    Curve::Linear},
    {"Late RollOff",    "HFRoll",  Unit::Plain,    0.55F,  0,      10,     Curve::Linear},
    {"Diversity",       "Divers",  Unit::Percent,  0.954F, 50,     100,    Curve::Linear},
    {"Reverb Mix",      "RevMix",  Unit::Plain,    0.47F,  0,      1,      Curve::Linear},
    {"Tail Input",      "TailIP",  Unit::Plain,    0.14F,  0,      1,      Curve::Linear},
    {"Early Mix",       "EMix",    Unit::Plain,    0.98F,  0,      1,      Curve::Linear},
    {"Wet/Dry",         "WetDry",  Unit::Plain,    1,      0,      1,      Curve::Linear},
    {"Comp Delay",      "ComDel",  Unit::Factor,   0.684F, 0.1F,   2,      Curve::Linear},
    {"Wet Only",        "Wet",     Unit::InOut,    1,      0,      1,      Curve::Switch},
    {"Comp Track",      "ComTrk",  Unit::InOut,    1,      0,      1,      Curve::Switch},
    {"Tab Control",     "TabCtl",  Unit::InOut,    0,      0,      1,      Curve::Switch},
    {"LF Freq",         "LF Hz",   Unit::Hertz,    0.5F,   20,     400,    Curve::Exponential},
    {"LF Q",            "LF Q",    Unit::Plain,    0.5F,   16,     0.5F,   Curve::Exponential},
    {"LF Gain",         "LF dB",   Unit::Decibels, 0.5F,   -20,    20,     Curve::Quadratic},
    {"LF In",           "LF In",   Unit::InOut,    0,      0,      1,      Curve::Switch},
    {"LF Type",         "LFType",  Unit::Plain,    0,      1,      3,      Curve::Linear},
    {"LMF Freq",        "LMF Hz",  Unit::Hertz,    0.5F,   30,     600,    Curve::Exponential},
    {"LMF Q",           "LMF Q",   Unit::Plain,    0.5F,   16,     0.5F,   Curve::Exponential},
    {"LMF Gain",        "LMF dB",  Unit::Decibels, 0.5F,   -20,    20,     Curve::Quadratic},
    {"LMF In",          "LMF In",  Unit::InOut,    0,      0,      1,      Curve::Switch},
    {"MF Freq",         "MF Hz",   Unit::Hertz,    0.5F,   100,    6000,   Curve::Exponential},
    {"MF Q",            "MF Q",    Unit::Plain,    0.5F,   16,     0.5F,   Curve::Exponential},
    {"MF Gain",         "MF dB",   Unit::Decibels, 0.5F,   -20,    20,     Curve::Quadratic},
    {"MF In",           "MF In",   Unit::InOut,    0,      0,      1,      Curve::Switch},
    {"HMF Freq",        "HMF Hz",  Unit::Hertz,    0.5F,   600,    18000,  Curve::Exponential},
    {"HMF Q",           "HMF Q",   Unit::Plain,    0.5F,   16,     0.5F,   Curve::Exponential},
    {"HMF Gain",        "HMF dB",  Unit::Decibels, 0.5F,   -20,    20,     Curve::Quadratic},
    {"HMF In",          "HMF In",  Unit::InOut,    0,      0,      1,      Curve::Switch},
    {"HF Freq",         "HF Hz",   Unit::Hertz,    0.5F,   2000,   20000,  Curve::Exponential},
    {"HF Q",            "HF Q",    Unit::Plain,    0.5F,   16,     0.5F,   Curve::Exponential},
    {"HF Gain",         "HF dB",   Unit::Decibels, 0.5F,   -20,    20,     Curve::Quadratic},
    {"HF In",           "HF In",   Unit::InOut,    0,      0,      1,      Curve::Switch},
    {"HF Type",         "HFType",  Unit::Plain,    0,      1,      3,      Curve::Linear},
    // The two forms of Comp Delay, between which Comp Track chooses.
    {"Comp Delay",      "ComDel",  Unit::Metres,   0.684F, 0.1F,   30,     Curve::Linear},
    {"Comp Delay",      "ComDel",  Unit::Factor,   0.684F, 0.1F,   2,      Curve::Linear},
};
// clang-format on

constexpr int kCompDelayInMetres = kParameterCount;
constexpr int kCompDelayAsFactor = kParameterCount + 1;
static_assert(std::size(ReverbParameterTable) == kCompDelayAsFactor + 1);

constexpr BandParameters kBandParameters[kEqBandCount] = {
    {Parameter::LfFreq, Parameter::LfQ, Parameter::LfGain, Parameter::LfIn, Parameter::LfType},
    {Parameter::LmfFreq, Parameter::LmfQ, Parameter::LmfGain, Parameter::LmfIn},
    {Parameter::MfFreq, Parameter::MfQ, Parameter::MfGain, Parameter::MfIn},
    {Parameter::HmfFreq, Parameter::HmfQ, Parameter::HmfGain, Parameter::HmfIn},
    {Parameter::HfFreq, Parameter::HfQ, Parameter::HfGain, Parameter::HfIn, Parameter::HfType},
};

} // namespace

const BandParameters& parametersOfBand(EqPosition band)
{
    return kBandParameters[static_cast<int>(band)];
}

std::optional<EqPosition> bandOfParameter(int index)
{
    for (const EqPosition band : kEqPositions) {
        const BandParameters& parameters = parametersOfBand(band);
        if (index >= parameters.frequency && index <= parameters.type.value_or(parameters.in))
            return band;
    }
    return std::nullopt;
}

const ParameterDescriptor& parameterRow(int index)
{
    return ReverbParameterTable[index];
}

const ParameterDescriptor& parameterRow(int index, const ParameterValues& values)
{
    if (index != Parameter::CompDelay)
        return parameterRow(index);
    const bool tracking = mapNormalisedValue(values[Parameter::CompTrack], parameterRow(Parameter::CompTrack)) > 0;
    return ReverbParameterTable[tracking ? kCompDelayAsFactor : kCompDelayInMetres];
}

double realValue(int index, const ParameterValues& values)
{
    return mapNormalisedValue(values[index], parameterRow(index, values));
}

} // namespace reverb
