#pragma once

#include "platform/vst/AudioEffect.h"

#include <utility>

namespace vst {

/// An effect with the requests that version 2 of the interface added, in both directions.
class AudioEffectX : public AudioEffect
{
public:
    using AudioEffect::AudioEffect;

    /// The input's and the output's arrangement. The host keeps the addresses.
    using ArrangementPair = std::pair<VstSpeakerArrangement*, VstSpeakerArrangement*>;

    // Who the effect is
    virtual std::string getEffectName() const = 0;
    virtual std::string getVendorString() const = 0;
    virtual std::string getProductString() const = 0;
    virtual int getVendorVersion() const = 0;
    virtual PlugCategory getPlugCategory() const = 0;
    virtual CanDo canDo(std::string_view feature) const = 0;

    /// Frames of output after the input ends; 0 means unknown and 1 means none.
    virtual int getGetTailSize() const { return 0; }

    // Pins and speakers
    virtual bool getInputProperties(int pin, VstPinProperties& properties) = 0;
    virtual bool getOutputProperties(int pin, VstPinProperties& properties) = 0;
    virtual std::optional<ArrangementPair> getSpeakerArrangement() { return std::nullopt; }
    virtual bool setSpeakerArrangement(const VstSpeakerArrangement& /*input*/, const VstSpeakerArrangement& /*output*/)
    {
        return false;
    }

    // Parameters and programs
    virtual bool getParameterProperties(int /*index*/, VstParameterProperties&) const { return false; }
    virtual Text getProgramNameAt(int /*program*/) const { return std::nullopt; }
    virtual bool copyCurrentProgramTo(int /*destination*/) { return false; }
    virtual int beginLoadBank() { return 0; }
    virtual int beginLoadProgram() { return 0; }
    virtual bool setBypass(bool /*bypass*/) { return false; }

    /// The editor brackets each gesture on a parameter with these, so the host can record it as one.
    virtual bool beginEdit(int index) { return callHost(HostOpcode::BeginEdit, index) != 0; }
    virtual bool endEdit(int index) { return callHost(HostOpcode::EndEdit, index) != 0; }

    /// Tells the host that the record's channel counts have changed. True when it has taken them up.
    bool ioChanged() { return callHost(HostOpcode::IOChanged) != 0; }

    // What the host knows. Latencies are in frames; a text that the host does not give is empty.
    std::string getHostVendorString() { return hostString(HostOpcode::GetVendorString); }
    std::string getHostProductString() { return hostString(HostOpcode::GetProductString); }
    int getHostVendorVersion() { return static_cast<int>(callHost(HostOpcode::GetVendorVersion)); }
    int getInputLatency() { return static_cast<int>(callHost(HostOpcode::GetInputLatency)); }
    int getOutputLatency() { return static_cast<int>(callHost(HostOpcode::GetOutputLatency)); }
    bool isInputConnected(int pin) { return callHost(HostOpcode::PinConnected, pin, 0) == 0; }
    bool isOutputConnected(int pin) { return callHost(HostOpcode::PinConnected, pin, 1) == 0; }

protected:
    std::intptr_t dispatch(const Request& request) override;

private:
    bool vendorSpecific(const Request& request);
    bool answerSpeakerArrangement(const Request& request);
    std::string hostString(HostOpcode opcode);
};

} // namespace vst
