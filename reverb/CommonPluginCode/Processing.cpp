#include "reverb/CommonPluginCode/ValmereAudioEffectX.h"

namespace reverb {
namespace {

/// From this version on, this host connects both pins of an insert on a mono track.
constexpr std::string_view kMonoInsertHost = "Cubase VST";
constexpr int kMonoInsertHostVersion = 8200;

} // namespace

void CValmereAudioEffectX::processReplacing(float** inputs, float** outputs, int frames)
{
    processBlock(inputs, outputs, frames, true);
}

void CValmereAudioEffectX::process(float** inputs, float** outputs, int frames)
{
    processBlock(inputs, outputs, frames, false);
}

// [audio thread]
void CValmereAudioEffectX::processBlock(float** inputs, float** outputs, int frames, bool replacing)
{
    if (firstProcessPending && firstProcessPending.exchange(false))
        checkHostBuffers(inputs, outputs);
    if (!active)
        return;

    const auto latest = state.read();
    takeUpChanges(*latest);

    const ChannelCounts channels = latest->channels;
    const bool stereoOut = channels.outputs > 1;
    const bool stereoIn = stereoOut && channels.inputs > 1;
    const AudioBlock block{
        {inputs[0], inputs[stereoIn ? 1 : 0]}, {outputs[0], outputs[stereoOut ? 1 : 0]}, frames, replacing};
    if (!block.hasEveryBuffer())
        return;

    if (bypassed) {
        processBypass(block, channels.outputs);
    } else if (const ErrorCode error = processAudio(block); error != kNoError && !errorReported) {
        pendingError = error;
        return;
    }
    processedSinceCheck.store(true, std::memory_order_relaxed);
}

// All that gives the mono track away is that only the first channel is processed in place.
void CValmereAudioEffectX::checkHostBuffers(float** inputs, float** outputs)
{
    const ChannelCounts channels = state.read()->channels;
    if (hostIdentity.product == kMonoInsertHost && hostIdentity.vendorVersion >= kMonoInsertHostVersion &&
        channels == ChannelCounts{2, 2} && inputs[0] == outputs[0] && inputs[1] != outputs[1]) {
        maxChannels = 1;
        restartIfActive();
    }
}

void CValmereAudioEffectX::takeUpChanges(const EffectState& latest)
{
    if (appliedSetup != latest.setup.revision) {
        appliedSetup = latest.setup.revision;
        restartAudio(latest.setup, latest.channels);
    }
    if (appliedRevisions == latest.revisions)
        return;
    for (int index = 0; index < kParameterCount; ++index) {
        if (appliedRevisions[index] != latest.revisions[index])
            applyParameter(index, latest.program().getValues());
    }
    appliedRevisions = latest.revisions;
}

void CValmereAudioEffectX::processBypass(const AudioBlock& block, int outputs)
{
    for (int channel = 0; channel < outputs; ++channel) {
        const float* const input = block.inputs[channel];
        float* const output = block.outputs[channel];
        for (int i = 0; i < block.frames; ++i)
            output[i] = block.replacing ? input[i] : output[i] + input[i];
    }
}

bool CValmereAudioEffectX::checkProcessActivity()
{
    return !isProcessing() || processedSinceCheck.exchange(false);
}

} // namespace reverb
