#include "reverb/CommonPluginCode/ValmereAudioEffectX.h"

#include <utility>

namespace reverb {
namespace {

bool isValidProgram(int program)
{
    return program >= 0 && program < kProgramCount;
}

} // namespace

void CValmereAudioEffectX::setProgram(int program)
{
    if (!isValidProgram(program))
        return;
    state.update([&](EffectState& next) {
        next.currentProgram = program;
        next.adoptProgram();
    });
    announceProgram();
    tellEditor(&EffectEditor::captureControlDefaults);
    announceCleanProgram();
}

// The audio thread has taken the whole program in one step. The editor and the host hear of it a parameter at a time.
void CValmereAudioEffectX::announceProgram()
{
    for (int index = 0; index < kParameterCount; ++index) {
        announceParameter(index);
        callHost(vst::HostOpcode::Automate, index, 0, nullptr, getParameter(index));
    }
}

void CValmereAudioEffectX::announceCleanProgram()
{
    tellEditor(&EffectEditor::markSlotClean);
    tellEditor(&EffectEditor::showProgramName);
}

void CValmereAudioEffectX::setProgramName(std::string_view name)
{
    state.update([&](EffectState& next) { next.program().setName(name); });
    announceCleanProgram();
}

std::string CValmereAudioEffectX::getProgramName() const
{
    return std::string(state.read()->program().getName());
}

vst::Text CValmereAudioEffectX::getProgramNameAt(int program) const
{
    if (!isValidProgram(program))
        return std::nullopt;
    return std::string(state.read()->programs[program].getName());
}

bool CValmereAudioEffectX::copyCurrentProgramTo(int destination)
{
    if (!isValidProgram(destination))
        return false;
    state.update([&](EffectState& next) { next.programs[destination] = next.program(); });
    return true;
}

void CValmereAudioEffectX::swapABSlots()
{
    state.update([](EffectState& next) {
        std::swap(next.program(), next.otherState);
        std::swap(next.currentReference, next.otherReference);
        next.applyProgram();
    });
    announceProgram();
    tellEditor(&EffectEditor::captureControlDefaults);
    tellEditor(&EffectEditor::showProgramName);
}

void CValmereAudioEffectX::copyToOtherSlot()
{
    state.update([](EffectState& next) { next.storeCurrentInSlot(); });
}

void CValmereAudioEffectX::setABState(const ABState& abState)
{
    state.update([&](EffectState& next) { next.abState = abState; });
}

} // namespace reverb
