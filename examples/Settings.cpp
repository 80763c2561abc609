#include "examples/Settings.h"

#include <iostream>
#include <stdexcept>

namespace examples {
namespace {

using vst::EffectOpcode;

void applySetting(const support::PluginHost& host, const std::string& setting)
{
    const std::string name = setting.substr(0, setting.find('='));
    for (int index = 0; index < host.effect().numParams; ++index) {
        if (host.text(EffectOpcode::GetParameterName, index) == name) {
            host.setParameter(index, std::stof(setting.substr(name.size() + 1)));
            std::cout << "    " << name << ": " << host.text(EffectOpcode::GetParameterDisplay, index) << ' '
                      << host.text(EffectOpcode::GetParameterLabel, index) << '\n';
            return;
        }
    }
    throw std::runtime_error("the plug-in has no parameter named " + name);
}

} // namespace

void applySettings(const support::PluginHost& host, std::span<const std::string> settings)
{
    std::cout << host.text(EffectOpcode::GetEffectName) << '\n';
    for (const std::string& setting : settings)
        applySetting(host, setting);
}

} // namespace examples
