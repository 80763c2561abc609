#include "platform/system/Dialog.h"
#include "platform/system/Module.h"
#include "reverb/CommonPluginCode/ValmereAudioEffectX.h"

#include <algorithm>

namespace reverb {
namespace {

/// The mono plug-in is the same DLL under another name.
int channelsOfThisBuild()
{
    return sys::ownModulePath().find("Mono") == std::string::npos ? 2 : 1;
}

} // namespace

CValmereAudioEffectX::CValmereAudioEffectX(vst::HostCallback host, const ImageFormat& imageFormat,
                                           const ProgramBank& programs, int minChannels)
    : AudioEffectX(host, kProgramCount, kParameterCount),
      imageFormat(imageFormat), hostIdentity{getHostProductString(), getMasterVersion(), getHostVendorString(),
                                             getHostVendorVersion()},
      minChannels(minChannels), maxChannels(channelsOfThisBuild()),
      state({.programs = programs, .channels = {maxChannels, maxChannels}})
{
    setNumInputs(maxChannels);
    setNumOutputs(maxChannels);
    programsAreChunks();
}

void CValmereAudioEffectX::open()
{
    tellEditor(&EffectEditor::setEnabled, false);
    if (const ErrorCode error = checkSetup(state.read()->channels.inputs, true); error != kNoError) {
        setupOk = false;
        if (error != kDeclinedToOpen)
            reportFatalError(error);
        return;
    }
    pendingError = kNoError;
    errorReported = false;
    setupOk = true;
    opened = true;
    tellEditor(&EffectEditor::setEnabled, true);

    for (int index = 0; index < kParameterCount; ++index)
        setParameter(index, getParameterDescriptor(index).defaultValue);
    state.update([](EffectState& next) {
        next.storeCurrentInSlot();
        next.currentReference = next.otherReference = next.program().getValues();
    });
}

void CValmereAudioEffectX::close()
{
    if (active)
        suspend();
    pendingError = kNoError;
    opened = false;
    setupOk = false;
}

// One host makes us do this on the audio thread (see checkHostBuffers), so it neither waits nor allocates.
void CValmereAudioEffectX::resume()
{
    if (!opened || active)
        return;

    const ChannelCounts channels = negotiateChannels();
    const bool channelsChanged = channels != state.read()->channels;
    state.update([&](EffectState& next) { next.channels = channels; });
    if (rateChanged.exchange(false) || channelsChanged || !setupOk) {
        setupOk = checkSetup(channels.outputs, false) == kNoError;
        tellEditor(&EffectEditor::setEnabled, isReady());
    }
    if (!setupOk)
        return;

    state.update([&](EffectState& next) {
        next.setup = {next.setup.revision + 1, getSampleRate(), next.program().getValues()};
        next.adoptProgram();
    });
    announceProgram();
    tellEditor(&EffectEditor::showProgramName);
    initProcessing(channels.outputs);

    errorReported = false;
    firstProcessPending = true;
    active = true;
    tellEditor(&EffectEditor::showOff, false);
}

void CValmereAudioEffectX::suspend()
{
    tellEditor(&EffectEditor::showOff, true);
    active = false;
}

void CValmereAudioEffectX::restartIfActive()
{
    if (active) {
        suspend();
        resume();
    }
}

void CValmereAudioEffectX::setSampleRate(float rate)
{
    if (rate == getSampleRate())
        return;
    AudioEffectX::setSampleRate(rate);
    rateChanged = true;
    restartIfActive();
}

void CValmereAudioEffectX::setBlockSize(int size)
{
    if (size == getBlockSize())
        return;
    AudioEffectX::setBlockSize(size);
    restartIfActive();
}

bool CValmereAudioEffectX::setBypass(bool bypass)
{
    tellEditor(&EffectEditor::showBypass, bypass);
    bypassed = bypass;
    return true;
}

void CValmereAudioEffectX::setNoLatencyMode(bool on)
{
    noLatencyMode = on;
    if (opened)
        updateLatency();
}

// A host that reports no connected pin at all is taken not to know, and the count stays as it is.
ChannelCounts CValmereAudioEffectX::negotiateChannels()
{
    const int most = maxChannels;
    const auto countPins = [&](bool (AudioEffectX::*isConnected)(int), int present) {
        int count = 0;
        while ((this->*isConnected)(count) && count < most)
            ++count;
        return count > 0 ? count : std::min(present, most);
    };
    const ChannelCounts present = state.read()->channels;
    return {countPins(&AudioEffectX::isInputConnected, present.inputs),
            countPins(&AudioEffectX::isOutputConnected, present.outputs)};
}

void CValmereAudioEffectX::reportPendingError()
{
    const ErrorCode error = pendingError;
    if (error != kNoError && !errorReported.exchange(true))
        reportFatalError(error);
}

void CValmereAudioEffectX::reportFatalError(ErrorCode code)
{
    pendingError = kNoError;
    if (code != kAlreadyShown)
        sys::showMessage(hostIdentity.product.empty() ? "Unknown" : hostIdentity.product,
                         getEffectName() + ": Fatal Error Occured");
}

} // namespace reverb
