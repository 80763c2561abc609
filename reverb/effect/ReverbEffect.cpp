#include "reverb/effect/ReverbEffect.h"

#include "reverb/effect/EngineValues.h"

#include <algorithm>

namespace reverb {
namespace {

// Hosts' sessions and users' preset files are recognised by these. They must never change.
constexpr std::int32_t kUniqueId = vst::fourCharacters("VmRv");
constexpr ImageFormat kImageFormat{
    .presetId = 0x5650, .secondPresetId = 0x5651, .bankId = 0x5642, .version = 1, .bankIdentity = "Corvane Rv"};

constexpr int kMinChannels = 2;

constexpr const char* kEarlyShapeNames[kEarlyShapeCount] = {"Wide", "Square", "Narrow", "Narrower"};
constexpr const char* kEqTypeNames[] = {"Bump", "12dB Roll", "Shelf"};

using Engine = CValmereReverbNative;

/// The parameters that are one number to the engine.
struct Setter
{
    int parameter;
    void (Engine::*set)(double);
};

constexpr Setter kSetters[] = {
    {Parameter::InputGain, &Engine::setInputGain},
    {Parameter::LfRollOff, &Engine::setLfRollOff},
    {Parameter::EarlyPos, &Engine::setEarlyPos},
    {Parameter::EarlySize, &Engine::setEarlySize},
    {Parameter::EarlyWidth, &Engine::setEarlyWidth},
    {Parameter::EarlyTaper, &Engine::setEarlyTaper},
    {Parameter::EarlyFeedAlong, &Engine::setEarlyFeedAlong},
    {Parameter::EarlyFeedback, &Engine::setEarlyFeedback},
    {Parameter::EarlyPhase, &Engine::setEarlyPhase},
    {Parameter::EarlyRollOff, &Engine::setEarlyRollOff},
    {Parameter::ReverbTime, &Engine::setReverbTime},
    {Parameter::OverallSize, &Engine::setOverallSize},
    {Parameter::Dispersion, &Engine::setDispersion},
    {Parameter::PhaseDiff, &Engine::setPhaseDiff},
    {Parameter::PhaseMod, &Engine::setPhaseMod},
    {Parameter::LateRollOff, &Engine::setLateRollOff},
    {Parameter::Diversity, &Engine::setDiversity},
    {Parameter::ReverbMix, &Engine::setReverbMix},
    {Parameter::TailInput, &Engine::setTailInput},
    {Parameter::EarlyMix, &Engine::setEarlyMix},
    {Parameter::WetDry, &Engine::setWetDry},
};

/// A program as a new reverb has it.
class CReverbProgram : public CProgramData
{
public:
    explicit CReverbProgram(int number)
    {
        setName("Default " + std::to_string(number));
        for (int index = 0; index < kParameterCount; ++index)
            setValue(index, parameterRow(index).defaultValue);
    }
};

ProgramBank defaultPrograms()
{
    ProgramBank programs;
    for (int program = 0; program < kProgramCount; ++program)
        programs[program] = CReverbProgram(program + 1);
    return programs;
}

} // namespace

CReverbEffect::CReverbEffect(vst::HostCallback host)
    : CValmereAudioEffectX(host, kImageFormat, defaultPrograms(), kMinChannels)
{
    setUniqueID(kUniqueId);
    canProcessReplacing();
}

MeterReading CReverbEffect::readMeters()
{
    MeterReading reading;
    if (isProcessing()) {
        reading.peaks = engine.readPeakMeters();
        std::ranges::transform(reading.peaks, reading.clipped.begin(), [](double peak) { return peak >= 1; });
    }
    return reading;
}

const ParameterDescriptor& CReverbEffect::describeParameter(int index, const ParameterValues& values) const
{
    return parameterRow(index, values);
}

vst::Text CReverbEffect::getParameterDisplayText(int index, const ParameterValues& values) const
{
    if (index == Parameter::EarlyShape)
        return kEarlyShapeNames[EngineValues(values).earlyShape()];
    if (index == Parameter::LfType || index == Parameter::HfType)
        return kEqTypeNames[static_cast<int>(EngineValues(values).eqType(index)) - static_cast<int>(EqType::Bump)];
    return std::nullopt;
}

void CReverbEffect::initProcessing(int outputs)
{
    engine.clearPeakMeters();
    updateLatency();
    tellEditor(&EffectEditor::sampleRateChanged);
    tellEditor(&EffectEditor::setChannelLayout, outputs);
}

void CReverbEffect::parameterChanged(int index)
{
    if (index == Parameter::CompTrack) {
        tellEditor(&EffectEditor::updateParameterRange, Parameter::CompDelay);
        showParameter(Parameter::CompDelay);
    }
}

// The equaliser starts at the values of the resume itself, and glides to any that have been set since.
void CReverbEffect::restartAudio(const ProcessSetup& setup, ChannelCounts channels)
{
    monoInput = channels.inputs == 1;
    engine.setEngineSampleRate(setup.sampleRate);
    for (int index = 0; index < kParameterCount; ++index)
        applyParameter(index, setup.values);
    engine.reset();
}

void CReverbEffect::applyParameter(int index, const ParameterValues& values)
{
    const EngineValues engineValues(values);
    switch (index) {
    case Parameter::Separation:
        return engine.setSeparation(monoInput ? 1 : engineValues[index]);
    case Parameter::EarlyShape:
        return engine.setEarlyShape(engineValues.earlyShape());
    case Parameter::WetOnly:
        return engine.setWetOnly(engineValues.isOn(index));
    case Parameter::CompDelay:
    case Parameter::CompTrack:
        // The one says what the other means, so they never change apart.
        engine.setCompTrack(engineValues.isOn(Parameter::CompTrack));
        return engine.setCompDelay(engineValues[Parameter::CompDelay]);
    default:
        break;
    }

    if (const auto band = bandOfParameter(index))
        engine.getEqBand(*band).setSettings(engineValues.band(*band));
    else if (const auto* setter = std::ranges::find(kSetters, index, &Setter::parameter); setter != std::end(kSetters))
        (engine.*setter->set)(engineValues[index]);
}

CReverbEffect::ErrorCode CReverbEffect::processAudio(const AudioBlock& block)
{
    engine.processBlockStereoFloat(block.inputs[0], block.inputs[1], block.outputs[0], block.outputs[1], block.frames,
                                   block.replacing);
    return kNoError;
}

std::unique_ptr<CReverbEffect> createEffectInstance(vst::HostCallback host)
{
    return std::make_unique<CReverbEffect>(host);
}

} // namespace reverb
