#include "tests/support/plugin/PluginHost.h"

#include "platform/vst/Text.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>

namespace support {
namespace {

using vst::EffectOpcode;
using vst::HostOpcode;

// A plug-in already calls back while it is being made, before its record can name its host.
PluginHost* hostBeingOpened = nullptr;

} // namespace

std::ostream& operator<<(std::ostream& stream, const EditEvent& event)
{
    if (event.opcode == HostOpcode::Automate)
        return stream << "automate " << event.index << " to " << event.value;
    return stream << (event.opcode == HostOpcode::BeginEdit ? "begin " : "end ") << event.index;
}

PluginHost::PluginHost(const std::string& path, HostTraits traits)
    : traits(std::move(traits)), module(sys::Module::load(path))
{
    const auto entry = module ? module->find<vst::EntryFunction>("VSTPluginMain") : nullptr;
    if (!entry)
        throw std::runtime_error("cannot load the plug-in " + path);
    open(entry);
}

PluginHost::PluginHost(vst::EntryFunction entry, HostTraits traits) : traits(std::move(traits))
{
    open(entry);
}

PluginHost::~PluginHost()
{
    dispatch(EffectOpcode::Close);
}

void PluginHost::open(vst::EntryFunction entry)
{
    hostBeingOpened = this;
    record = entry(callback);
    hostBeingOpened = nullptr;
    if (!record || record->magic != vst::kEffectMagic)
        throw std::runtime_error("the plug-in gave no effect");
    record->user = this;
    dispatch(EffectOpcode::Open);
}

std::intptr_t PluginHost::dispatch(EffectOpcode opcode, int index, std::intptr_t value, void* pointer,
                                   float option) const
{
    return record->dispatcher(record, opcode, index, value, pointer, option);
}

std::string PluginHost::text(EffectOpcode opcode, int index) const
{
    constexpr char kUntouched = '\x7F';
    std::string buffer(vst::kHostStringSize, kUntouched);
    buffer.front() = '\0';
    dispatch(opcode, index, 0, buffer.data());

    const std::size_t end = buffer.find('\0');
    if (end == std::string::npos || buffer.find_first_not_of(kUntouched, end + 1) != std::string::npos)
        throw std::runtime_error("the plug-in wrote something other than one terminated text");
    return buffer.substr(0, end);
}

void PluginHost::start(float sampleRate, int largestBlock) const
{
    suspend();
    dispatch(EffectOpcode::SetSampleRate, 0, 0, nullptr, sampleRate);
    dispatch(EffectOpcode::SetBlockSize, 0, largestBlock);
    resume();
}

Audio PluginHost::process(Audio input, int blockSize) const
{
    const int frames = static_cast<int>(input.front().size());
    Audio output = silence(frames, static_cast<int>(input.size()));
    for (int frame = 0; frame < frames; frame += blockSize) {
        record->processReplacing(record, channelPointers(input, frame).data(), channelPointers(output, frame).data(),
                                 std::min(blockSize, frames - frame));
    }
    return output;
}

Audio PluginHost::processAsDeclared(Audio input, int blockSize) const
{
    if (record->numInputs < 0 || std::ssize(input) < record->numInputs)
        throw std::invalid_argument("the input has fewer channels than the plug-in declares");
    input.resize(record->numInputs);
    const int frames = input.empty() ? 0 : static_cast<int>(input.front().size());
    Audio output(record->numOutputs, std::vector<float>(frames, std::numeric_limits<float>::quiet_NaN()));

    const auto listOf = [](Audio& audio, int frame) {
        auto list = std::make_unique<float*[]>(audio.size());
        for (std::size_t channel = 0; channel < audio.size(); ++channel)
            list[channel] = audio[channel].data() + frame;
        return list;
    };
    for (int frame = 0; frame < frames; frame += blockSize) {
        record->processReplacing(record, listOf(input, frame).get(), listOf(output, frame).get(),
                                 std::min(blockSize, frames - frame));
    }
    return output;
}

std::vector<EditEvent> PluginHost::takeEvents()
{
    const std::scoped_lock lock(eventLock);
    return std::exchange(events, {});
}

std::intptr_t PluginHost::callback(vst::AEffect* effect, HostOpcode opcode, std::int32_t index, std::intptr_t value,
                                   void* pointer, float option)
{
    PluginHost* host = effect && effect->user ? static_cast<PluginHost*>(effect->user) : hostBeingOpened;
    if (host->onRequest)
        host->onRequest(opcode);
    return host->answer(opcode, index, value, pointer, option);
}

std::intptr_t PluginHost::answer(HostOpcode opcode, int index, std::intptr_t value, void* pointer, float option)
{
    constexpr std::size_t kNameSize = 64;
    switch (opcode) {
    case HostOpcode::Automate:
    case HostOpcode::BeginEdit:
    case HostOpcode::EndEdit: {
        const std::scoped_lock lock(eventLock);
        events.push_back({opcode, index, option});
        return 1;
    }
    case HostOpcode::Version:
        return traits.version;
    case HostOpcode::PinConnected:
        return index >= (value == 0 ? traits.connectedInputs : traits.connectedOutputs);
    case HostOpcode::GetOutputLatency:
        return traits.outputLatency;
    case HostOpcode::IOChanged:
        return traits.takesIOChanges;
    case HostOpcode::GetVendorString:
        vst::copyText({static_cast<char*>(pointer), kNameSize}, traits.vendor);
        return 1;
    case HostOpcode::GetProductString:
        vst::copyText({static_cast<char*>(pointer), kNameSize}, traits.product);
        return 1;
    case HostOpcode::GetVendorVersion:
        return traits.vendorVersion;
    default:
        return 0;
    }
}

} // namespace support
