#include "platform/vst/Text.h"
#include "reverb/CommonPluginCode/ValmereAudioEffectX.h"

#include <cmath>

namespace reverb {

void CValmereAudioEffectX::setParameter(int index, float value)
{
    if (isValidParameter(index) && !editing[index])
        setParameterInternal(index, value);
}

void CValmereAudioEffectX::setParameterAutomated(int index, float value)
{
    if (isValidParameter(index) && setParameterInternal(index, value))
        callHost(vst::HostOpcode::Automate, index, 0, nullptr, value);
}

// Hosts play automation from the audio thread, so this neither waits nor allocates.
bool CValmereAudioEffectX::setParameterInternal(int index, float value)
{
    if (std::isnan(value))
        return false;
    state.update([&](EffectState& next) {
        next.program().setValue(index, value);
        ++next.revisions[index];
    });
    announceParameter(index);
    return true;
}

void CValmereAudioEffectX::announceParameter(int index)
{
    if (opened)
        parameterChanged(index);
    showParameter(index);
}

void CValmereAudioEffectX::showParameter(int index)
{
    if (getEditor())
        getEditor()->setParameter(index, getParameter(index));
}

bool CValmereAudioEffectX::beginEdit(int index)
{
    if (isValidParameter(index))
        editing[index] = true;
    AudioEffectX::beginEdit(index);
    return false;
}

bool CValmereAudioEffectX::endEdit(int index)
{
    AudioEffectX::endEdit(index);
    if (isValidParameter(index))
        editing[index] = false;
    return false;
}

float CValmereAudioEffectX::getParameter(int index) const
{
    return isValidParameter(index) ? state.read()->program().getValue(index) : 0;
}

float CValmereAudioEffectX::getReferenceValue(int index) const
{
    return isValidParameter(index) ? state.read()->currentReference[index] : 0;
}

float CValmereAudioEffectX::getRealParameterValue(int index) const
{
    const ParameterValues values = currentValues();
    return isValidParameter(index)
               ? static_cast<float>(mapNormalisedValue(values[index], describeParameter(index, values)))
               : 0;
}

const ParameterDescriptor& CValmereAudioEffectX::getParameterDescriptor(int index) const
{
    return describeParameter(index, currentValues());
}

vst::Text CValmereAudioEffectX::getParameterName(int index) const
{
    return isValidParameter(index) ? getParameterDescriptor(index).name : "";
}

vst::Text CValmereAudioEffectX::getParameterLabel(int index) const
{
    return isValidParameter(index) ? unitName(getParameterDescriptor(index).unit) : "";
}

vst::Text CValmereAudioEffectX::getParameterDisplay(int index) const
{
    if (!isValidParameter(index))
        return "";
    const ParameterValues values = currentValues();
    const vst::Text word = getParameterDisplayText(index, values);
    return word ? word : formatParameterValue(values[index], describeParameter(index, values));
}

bool CValmereAudioEffectX::getParameterProperties(int index, vst::VstParameterProperties& properties) const
{
    using Properties = vst::VstParameterProperties;
    properties = {};
    if (!isValidParameter(index))
        return false;
    const ParameterDescriptor& parameter = getParameterDescriptor(index);
    vst::copyText(properties.label, parameter.name);
    vst::copyText(properties.shortLabel, parameter.shortName);
    properties.displayIndex = static_cast<std::int16_t>(index);
    properties.flags = Properties::SupportsDisplayIndex | (parameter.isSwitch() ? Properties::IsSwitch : 0);
    return true;
}

} // namespace reverb
