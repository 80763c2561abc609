// A host that plays a short piece through a plug-in and saves the result.
//
//     render_audio OUTPUT.wav [PLUGIN.dll [PARAMETER=VALUE]...]
//
// Parameters go by the names that the plug-in gives them, with values from 0 to 1. Without a plug-in the piece is
// saved as it is.

#include "examples/Piece.h"
#include "examples/Settings.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

support::Audio runThrough(const std::string& plugin, std::span<const std::string> settings, support::Audio audio)
{
    const support::PluginHost host(plugin);
    examples::applySettings(host, settings);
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
