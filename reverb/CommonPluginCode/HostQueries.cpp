#include "platform/vst/Text.h"
#include "reverb/CommonPluginCode/ValmereAudioEffectX.h"

namespace reverb {
namespace {

/// This host is promised stereo even by the mono plug-in.
constexpr std::string_view kStereoOnlyHost = "TCAU";

/// The first version of the interface in which a host announces a load.
constexpr int kBeginLoadVersion = 2300;

vst::CanDo yesIf(bool able)
{
    return able ? vst::CanDo::Yes : vst::CanDo::No;
}

} // namespace

vst::CanDo CValmereAudioEffectX::canDo(std::string_view feature) const
{
    if (feature == "1in1out")
        return yesIf(minChannels < 2);
    if (feature == "2in2out")
        return yesIf(maxChannels > 1 || hostIdentity.product == kStereoOnlyHost);
    if (feature == "1in2out")
        return yesIf(maxChannels > 1 && minChannels < 2);
    return feature == "bypass" ? vst::CanDo::Yes : vst::CanDo::Unknown;
}

int CValmereAudioEffectX::beginLoadBank()
{
    return hostIdentity.interfaceVersion >= kBeginLoadVersion ? 1 : 0;
}

bool CValmereAudioEffectX::getInputProperties(int pin, vst::VstPinProperties& properties)
{
    return getPinProperties(renegotiateChannels().inputs, pin, properties, false);
}

bool CValmereAudioEffectX::getOutputProperties(int pin, vst::VstPinProperties& properties)
{
    return getPinProperties(renegotiateChannels().outputs, pin, properties, true);
}

// A host that has rewired a running effect tells it no other way than by asking about its pins.
ChannelCounts CValmereAudioEffectX::renegotiateChannels()
{
    const ChannelCounts channels = negotiateChannels();
    if (channels != state.read()->channels)
        restartIfActive();
    return channels;
}

bool CValmereAudioEffectX::getPinProperties(int pinCount, int pin, vst::VstPinProperties& properties,
                                            bool isOutput) const
{
    using Pin = vst::VstPinProperties;
    properties.flags = 0;
    if (pin < 0 || pin >= pinCount)
        return false;

    properties.flags = Pin::Active | Pin::UseSpeaker;
    if (minChannels < 2 && pinCount < 2) {
        properties.arrangementType = vst::ArrangementType::Mono;
        vst::copyText(properties.label, isOutput ? "Mono Out" : "Mono In");
        return true;
    }
    properties.arrangementType = vst::ArrangementType::Stereo;
    if (pin == 0) {
        properties.flags |= Pin::Stereo;
        vst::copyText(properties.label, isOutput ? "Stereo Out" : "Stereo In");
    }
    return true;
}

} // namespace reverb
