#include "limiter/effect/EffectBase.h"

#include "platform/vst/Text.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

namespace limiter {

EffectBase::EffectBase(vst::HostCallback host, int parameterCount, int extraPrograms)
    : AudioEffectX(host, extraPrograms + 1, parameterCount), parameterValues(parameterCount),
      dirtyFlags(parameterCount, true)
{
    setUniqueID(vst::fourCharacters("RX48"));
    declareChannels();
    canProcessReplacing();
    noTail();
    kernels.resize(outputArrangement.channelCount());
}

ParameterError EffectBase::getParameterInfo(int scope, int index, ParameterInfo& info) const
{
    if (scope != kGlobalScope)
        return ParameterError::InvalidScope;
    if (!isValidParameter(index))
        return ParameterError::InvalidParameter;
    info = fillParameterInfo(index);
    return ParameterError::None;
}

ParameterError EffectBase::getParameterValueStrings(int, int, std::vector<std::string>&) const
{
    return ParameterError::NoValueStrings;
}

std::optional<ParameterInfo> EffectBase::describe(int index) const
{
    ParameterInfo info;
    if (getParameterInfo(kGlobalScope, index, info) != ParameterError::None)
        return std::nullopt;
    return info;
}

// What is not a parameter maps as the plain record does: from 0 to 1, with a default of 0.

float EffectBase::normalizedToValue(int index, float normalized) const
{
    return describe(index).value_or(ParameterInfo()).normalizedToValue(normalized);
}

float EffectBase::valueToNormalized(int index, float value) const
{
    return describe(index).value_or(ParameterInfo()).valueToNormalized(value);
}

float EffectBase::getParameterDefault(int index) const
{
    return describe(index).value_or(ParameterInfo()).defaultValue;
}

void EffectBase::setParameter(int index, float normalized)
{
    if (!isValidParameter(index) || std::isnan(normalized))
        return;

    // The editor is told under the lock too, so that of two changes at once it shows the one that is heard. It gets
    // the value as stored, which a host's value beyond the range is not.
    const std::scoped_lock lock(parameterLock);
    setParameterValue(index, normalizedToValue(index, normalized));
    if (vst::AEffEditor* editor = getEditor())
        editor->setParameter(index, getParameter(index));
}

void EffectBase::setParameterValue(int index, float value)
{
    parameterValues[index] = valueToNormalized(index, value);
    dirtyFlags[index] = true;
}

float EffectBase::getParameter(int index) const
{
    return isValidParameter(index) ? parameterValues[index].load() : 0;
}

void EffectBase::setParameterToDefault(int index)
{
    setParameter(index, valueToNormalized(index, getParameterDefault(index)));
}

void EffectBase::setParametersToDefaults()
{
    for (int index = 0; index < getNumParameters(); ++index)
        setParameterToDefault(index);
}

void EffectBase::resume()
{
    rebuildMeterRing();

    const std::scoped_lock lock(parameterLock);
    for (auto& kernel : kernels) {
        if (!kernel)
            kernel = newKernel();
        kernel->reset();
    }
}

void EffectBase::rebuildMeterRing()
{
    // The host is asked for both its latencies, but only the output's lies between the meter and the ear.
    const double outputLatency = secondsOf(getOutputLatency());
    getInputLatency();
    meterRing.rebuild(outputLatency);
}

void EffectBase::declareChannels()
{
    setNumInputs(inputArrangement.channelCount());
    setNumOutputs(outputArrangement.channelCount());
}

EffectBase::Kernels EffectBase::replaceKernels(Kernels others)
{
    const std::scoped_lock lock(parameterLock);
    return std::exchange(kernels, std::move(others));
}

void EffectBase::processReplacing(float** inputs, float** outputs, int frames)
{
    processChannels(inputs, outputs, frames);
}

void EffectBase::process(float** inputs, float** outputs, int frames)
{
    processChannels(inputs, outputs, frames);
}

void EffectBase::processChannels(float** inputs, float** outputs, int frames)
{
    {
        const std::scoped_lock lock(parameterLock);
        for (std::size_t channel = 0; channel < kernels.size(); ++channel) {
            if (!kernels[channel])
                continue;
            // A channel without buffers still runs, so that it misses no parameter change.
            const std::size_t length = inputs[channel] && outputs[channel] ? frames : 0;
            kernels[channel]->process({inputs[channel], length}, {outputs[channel], length});
        }
        std::fill(dirtyFlags.begin(), dirtyFlags.end(), false);
    }
    pushMeterRing(frames);
}

vst::Text EffectBase::getParameterName(int index) const
{
    const auto info = describe(index);
    return info ? vst::Text(info->name) : std::nullopt;
}

vst::Text EffectBase::getParameterLabel(int index) const
{
    const auto info = describe(index);
    return info ? vst::Text(info->label()) : std::nullopt;
}

vst::Text EffectBase::getParameterDisplay(int index) const
{
    const auto info = describe(index);
    if (!info)
        return std::nullopt;
    switch (info->unit) {
    case ParameterUnit::Indexed:
        return indexedDisplay(index, *info);
    case ParameterUnit::Boolean:
        return getBooleanParameter(index) ? "on" : "off";
    default:
        return vst::formatText("%.2f", getRealParameter(index));
    }
}

std::string EffectBase::indexedDisplay(int index, const ParameterInfo& info) const
{
    const int value = getIntegerParameter(index);
    std::vector<std::string> strings;
    if (getParameterValueStrings(kGlobalScope, index, strings) != ParameterError::None)
        return std::to_string(value);
    return strings.at(value - static_cast<int>(info.minValue));
}

void EffectBase::setProgramName(std::string_view name)
{
    vst::copyText(programName, name);
}

std::string EffectBase::getProgramName() const
{
    return programName.data();
}

bool EffectBase::getInputProperties(int pin, vst::VstPinProperties& properties)
{
    return describePin(inputArrangement, "%s input %d", "in %d", pin, properties);
}

bool EffectBase::getOutputProperties(int pin, vst::VstPinProperties& properties)
{
    return describePin(outputArrangement, "%s output %d", "out %d", pin, properties);
}

bool EffectBase::describePin(const SpeakerArrangement& arrangement, const char* labelFormat,
                             const char* shortLabelFormat, int pin, vst::VstPinProperties& properties) const
{
    using Pin = vst::VstPinProperties;
    if (pin < 0 || pin >= arrangement.channelCount())
        return false;
    vst::copyText(properties.label, vst::formatText(labelFormat, getEffectName().c_str(), pin + 1));
    vst::copyText(properties.shortLabel, vst::formatText(shortLabelFormat, pin + 1));
    properties.flags = Pin::Active | Pin::UseSpeaker | (arrangement.isStereo() ? Pin::Stereo : 0);
    return true;
}

std::optional<EffectBase::ArrangementPair> EffectBase::getSpeakerArrangement()
{
    return ArrangementPair(inputArrangement.record(), outputArrangement.record());
}

bool EffectBase::setSpeakerArrangement(const vst::VstSpeakerArrangement& input,
                                       const vst::VstSpeakerArrangement& output)
{
    if (input.numChannels != output.numChannels || !SpeakerArrangement::canHold(output))
        return false;
    if (output.numChannels == outputArrangement.channelCount()) {
        inputArrangement.assign(input);
        outputArrangement.assign(output);
        return true;
    }

    // The host hands over as many buffers as the record declares, so a new count holds only once the host has taken
    // it up. It may ask about our channels while it does, and they must be the new ones by then.
    const SpeakerArrangement previousInput = inputArrangement;
    const SpeakerArrangement previousOutput = outputArrangement;
    inputArrangement.assign(input);
    outputArrangement.assign(output);
    declareChannels();
    auto previousKernels = replaceKernels(Kernels(outputArrangement.channelCount()));
    if (ioChanged())
        return true;

    inputArrangement = previousInput;
    outputArrangement = previousOutput;
    declareChannels();
    replaceKernels(std::move(previousKernels));
    return false;
}

vst::CanDo EffectBase::canDo(std::string_view feature) const
{
    constexpr std::string_view kFeatures[] = {"plugAsChannelInsert", "plugAsSend", "mixDryWet", "2in2out"};
    return std::ranges::count(kFeatures, feature) != 0 ? vst::CanDo::Yes : vst::CanDo::No;
}

} // namespace limiter
