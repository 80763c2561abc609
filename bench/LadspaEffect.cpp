#include "bench/LadspaEffect.h"

#include <cmath>
#include <stdexcept>

namespace bench {
namespace {

sys::Module loadLibrary(const std::string& library)
{
    if (auto module = sys::Module::load("/usr/lib/ladspa/" + library))
        return *module;
    throw std::runtime_error("cannot load the LADSPA library " + library);
}

const LADSPA_Descriptor* findEffect(const sys::Module& module, const std::string& label)
{
    const auto describe = module.find<LADSPA_Descriptor_Function>("ladspa_descriptor");
    for (unsigned long index = 0; const LADSPA_Descriptor* descriptor = describe(index); ++index) {
        if (descriptor->Label == label)
            return descriptor;
    }
    throw std::runtime_error("no LADSPA effect is labelled " + label);
}

float defaultValue(const LADSPA_PortRangeHint& hint)
{
    const auto between = [&](float share) {
        if (LADSPA_IS_HINT_LOGARITHMIC(hint.HintDescriptor))
            return std::exp(std::lerp(std::log(hint.LowerBound), std::log(hint.UpperBound), share));
        return std::lerp(hint.LowerBound, hint.UpperBound, share);
    };
    switch (hint.HintDescriptor & LADSPA_HINT_DEFAULT_MASK) {
    case LADSPA_HINT_DEFAULT_MINIMUM:
        return hint.LowerBound;
    case LADSPA_HINT_DEFAULT_LOW:
        return between(0.25f);
    case LADSPA_HINT_DEFAULT_MIDDLE:
        return between(0.5f);
    case LADSPA_HINT_DEFAULT_HIGH:
        return between(0.75f);
    case LADSPA_HINT_DEFAULT_MAXIMUM:
        return hint.UpperBound;
    case LADSPA_HINT_DEFAULT_1:
        return 1;
    case LADSPA_HINT_DEFAULT_100:
        return 100;
    case LADSPA_HINT_DEFAULT_440:
        return 440;
    default:
        return 0;
    }
}

} // namespace

LadspaEffect::LadspaEffect(const std::string& library, const std::string& label, unsigned long sampleRate)
    : module(loadLibrary(library)), descriptor(findEffect(module, label)),
      instance(descriptor->instantiate(descriptor, sampleRate)), controls(descriptor->PortCount)
{
    for (unsigned long port = 0; port < descriptor->PortCount; ++port) {
        const LADSPA_PortDescriptor kind = descriptor->PortDescriptors[port];
        if (LADSPA_IS_PORT_AUDIO(kind)) {
            (LADSPA_IS_PORT_INPUT(kind) ? inputPorts : outputPorts).push_back(port);
        } else {
            controls[port] = defaultValue(descriptor->PortRangeHints[port]);
            descriptor->connect_port(instance, port, &controls[port]);
        }
    }
    if (descriptor->activate)
        descriptor->activate(instance);
}

LadspaEffect::~LadspaEffect()
{
    if (descriptor->deactivate)
        descriptor->deactivate(instance);
    descriptor->cleanup(instance);
}

void LadspaEffect::process(std::span<float* const> inputs, std::span<float* const> outputs, int frames)
{
    for (std::size_t channel = 0; channel < inputs.size(); ++channel) {
        descriptor->connect_port(instance, inputPorts.at(channel), inputs[channel]);
        descriptor->connect_port(instance, outputPorts.at(channel), outputs[channel]);
    }
    descriptor->run(instance, frames);
}

} // namespace bench
