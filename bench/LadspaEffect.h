#pragma once

#include "platform/system/Module.h"

#include <ladspa.h>

#include <span>
#include <string>
#include <vector>

namespace bench {

/// An unrelated stereo LADSPA effect at its default settings, loaded only as a yardstick of time.
class LadspaEffect
{
public:
    /// Throws when the library or the effect is missing.
    LadspaEffect(const std::string& library, const std::string& label, unsigned long sampleRate);
    ~LadspaEffect();
    LadspaEffect(const LadspaEffect&) = delete;
    LadspaEffect& operator=(const LadspaEffect&) = delete;

    void process(std::span<float* const> inputs, std::span<float* const> outputs, int frames);

private:
    sys::Module module;
    const LADSPA_Descriptor* descriptor;
    LADSPA_Handle instance;
    std::vector<float> controls;
    std::vector<unsigned long> inputPorts;
    std::vector<unsigned long> outputPorts;
};

} // namespace bench
