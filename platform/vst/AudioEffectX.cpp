#include "platform/vst/AudioEffectX.h"

#include <array>

namespace vst {

std::intptr_t AudioEffectX::dispatch(const Request& request)
{
    const auto& [opcode, index, value, pointer, option] = request;
    switch (opcode) {
    case EffectOpcode::GetInterfaceVersion:
        return kInterfaceVersion;
    case EffectOpcode::GetEffectName:
        return answerText(pointer, getEffectName());
    case EffectOpcode::GetVendorString:
        return answerText(pointer, getVendorString());
    case EffectOpcode::GetProductString:
        return answerText(pointer, getProductString());
    case EffectOpcode::GetVendorVersion:
        return getVendorVersion();
    case EffectOpcode::GetPlugCategory:
        return static_cast<std::intptr_t>(getPlugCategory());
    case EffectOpcode::CanDo:
        return static_cast<std::intptr_t>(canDo(pointer ? static_cast<const char*>(pointer) : ""));
    case EffectOpcode::GetTailSize:
        return getGetTailSize();
    case EffectOpcode::GetInputProperties:
        return pointer && getInputProperties(index, *static_cast<VstPinProperties*>(pointer));
    case EffectOpcode::GetOutputProperties:
        return pointer && getOutputProperties(index, *static_cast<VstPinProperties*>(pointer));
    case EffectOpcode::GetSpeakerArrangement:
        return answerSpeakerArrangement(request);
    case EffectOpcode::SetSpeakerArrangement:
        return value != 0 && pointer &&
               setSpeakerArrangement(*reinterpret_cast<const VstSpeakerArrangement*>(value),
                                     *static_cast<const VstSpeakerArrangement*>(pointer));
    case EffectOpcode::SetBlockSizeAndSampleRate:
        offerBlockSize(value);
        offerSampleRate(option);
        return 1;
    case EffectOpcode::CanBeAutomated:
        return isValidParameter(index);
    case EffectOpcode::GetParameterProperties:
        return pointer && getParameterProperties(index, *static_cast<VstParameterProperties*>(pointer));
    case EffectOpcode::GetProgramNameIndexed:
        return answerProgramName(pointer, getProgramNameAt(index));
    case EffectOpcode::CopyProgram:
        return copyCurrentProgramTo(index);
    case EffectOpcode::BeginLoadBank:
        return beginLoadBank();
    case EffectOpcode::BeginLoadProgram:
        return beginLoadProgram();
    case EffectOpcode::SetBypass:
        return setBypass(value != 0);
    case EffectOpcode::VendorSpecific:
        return vendorSpecific(request);
    default:
        return AudioEffect::dispatch(request);
    }
}

// The one vendor request that we serve is the mouse wheel, which some hosts keep from the editor's window.
bool AudioEffectX::vendorSpecific(const Request& request)
{
    return request.index == fourCharacters("stCA") && request.value == fourCharacters("Whee") && getEditor() &&
           getEditor()->onWheel(request.option);
}

bool AudioEffectX::answerSpeakerArrangement(const Request& request)
{
    auto** input = reinterpret_cast<VstSpeakerArrangement**>(request.value);
    auto** output = static_cast<VstSpeakerArrangement**>(request.pointer);
    const auto arrangements = getSpeakerArrangement();
    if (!input || !output || !arrangements)
        return false;
    *input = arrangements->first;
    *output = arrangements->second;
    return true;
}

std::string AudioEffectX::hostString(HostOpcode opcode)
{
    std::array<char, kHostStringSize> text{};
    callHost(opcode, 0, 0, text.data());
    text.back() = '\0';
    return text.data();
}

} // namespace vst
