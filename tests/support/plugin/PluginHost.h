#pragma once

#include "platform/system/Module.h"
#include "platform/vst/AEffect.h"
#include "tests/support/plugin/Audio.h"

#include <functional>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace support {

/// What a host answers when the plug-in asks.
struct HostTraits
{
    int version = vst::kInterfaceVersion;
    std::string vendor = "Tessel";
    std::string product = "Tessel Host";
    int vendorVersion = 1000;
    int outputLatency = 0;
    int connectedInputs = 2;
    int connectedOutputs = 2;
    bool takesIOChanges = true; ///< takes up new channel counts when the plug-in says that they have changed
};

/// Something that the plug-in told the host about a parameter: BeginEdit, Automate (with its value) or EndEdit.
struct EditEvent
{
    vst::HostOpcode opcode;
    int index;
    float value = 0;

    bool operator==(const EditEvent&) const = default;
};

std::ostream& operator<<(std::ostream& stream, const EditEvent& event);

/// A small host with one opened plug-in, which it knows only through the binary interface.
class PluginHost
{
public:
    /// Loads a DLL or shared object. Both constructors throw when they get no effect.
    explicit PluginHost(const std::string& path, HostTraits traits = {});
    explicit PluginHost(vst::EntryFunction entry, HostTraits traits = {});
    ~PluginHost();
    PluginHost(const PluginHost&) = delete;
    PluginHost& operator=(const PluginHost&) = delete;

    vst::AEffect& effect() const { return *record; }
    std::intptr_t dispatch(vst::EffectOpcode opcode, int index = 0, std::intptr_t value = 0, void* pointer = nullptr,
                           float option = 0) const;

    /// The text that a request writes. Throws when it is not terminated, or when anything is written behind it.
    std::string text(vst::EffectOpcode opcode, int index = 0) const;

    void setParameter(int index, float value) const { record->setParameter(record, index, value); }
    float getParameter(int index) const { return record->getParameter(record, index); }

    /// Suspends, sets the rate and the largest block, and resumes.
    void start(float sampleRate = 48000, int largestBlock = 4096) const;
    void suspend() const { dispatch(vst::EffectOpcode::MainsChanged, 0, 0); }
    void resume() const { dispatch(vst::EffectOpcode::MainsChanged, 0, 1); }

    /// Runs audio through processReplacing, block by block, into as many channels as it has.
    Audio process(Audio input, int blockSize = 256) const;

    /// Runs audio through processReplacing as a host that trusts the record does. It plays the first of the input's
    /// channels, as many as the record declares inputs, and the result has as many as it declares outputs; an output
    /// that was never written is NaN. Each block's lists hold exactly the declared buffers, each list in an allocation
    /// of its own, so that the sanitizers catch a look past its end.
    Audio processAsDeclared(Audio input, int blockSize = 256) const;

    /// [any thread] The events since the last call.
    std::vector<EditEvent> takeEvents();

    HostTraits traits;

    /// Called inside each request of the plug-in's, before it is answered.
    std::function<void(vst::HostOpcode)> onRequest;

private:
    void open(vst::EntryFunction entry);
    static std::intptr_t callback(vst::AEffect* effect, vst::HostOpcode opcode, std::int32_t index, std::intptr_t value,
                                  void* pointer, float option);
    std::intptr_t answer(vst::HostOpcode opcode, int index, std::intptr_t value, void* pointer, float option);

    std::optional<sys::Module> module;
    vst::AEffect* record = nullptr;
    std::mutex eventLock;
    std::vector<EditEvent> events;
};

} // namespace support
