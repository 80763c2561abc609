// A host that plays a short piece through a plug-in and saves the result.
//
//     render_audio OUTPUT.wav [PLUGIN.dll [PARAMETER=VALUE]...]
//
// Parameters go by the names that the plug-in gives them, with values from 0 to 1. Without a plug-in the piece is
// saved as it is.

#include "examples/Piece.h"
#include "tests/support/plugin/PluginHost.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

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

support::Audio runThrough(const std::string& plugin, std::span<const std::string> settings, support::Audio audio)
{
    const support::PluginHost host(plugin);
    std::cout << host.text(EffectOpcode::GetEffectName) << '\n';
    for (const std::string& setting : settings)
        applySetting(host, setting);
    host.start(examples::kPieceRate);
    return host.process(std::move(audio));
}

/// As 32-bit floats, so that nothing is clipped on the way.
void saveWave(const std::string& path, const support::Audio& audio)
{
    constexpr std::uint16_t kFloatFormat = 3;
    const auto channels = static_cast<std::uint16_t>(audio.size());
    const auto frameBytes = static_cast<std::uint16_t>(channels * sizeof(float));
    const auto dataBytes = static_cast<std::uint32_t>(audio.front().size() * frameBytes);

    std::ofstream file;
    file.exceptions(std::ios::failbit | std::ios::badbit);
    file.open(path, std::ios::binary);
    const auto put = [&](auto... values) { (file.write(reinterpret_cast<const char*>(&values), sizeof values), ...); };
    file << "RIFF";
    put(36 + dataBytes);
    file << "WAVEfmt ";
    put(16, kFloatFormat, channels, examples::kPieceRate, examples::kPieceRate * frameBytes, frameBytes,
        std::uint16_t{32});
    file << "data";
    put(dataBytes);
    for (std::size_t frame = 0; frame < audio.front().size(); ++frame) {
        for (const auto& channel : audio)
            put(channel[frame]);
    }
    file.close();
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const std::vector<std::string> arguments(argv + 1, argv + argc);
        if (arguments.empty())
            throw std::runtime_error("usage: render_audio OUTPUT.wav [PLUGIN.dll [PARAMETER=VALUE]...]");

        support::Audio audio = examples::playPiece();
        if (arguments.size() > 1)
            audio = runThrough(arguments[1], std::span(arguments).subspan(2), std::move(audio));
        saveWave(arguments[0], audio);
        std::cout << "Saved " << arguments[0] << '\n';
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
