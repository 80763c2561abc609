// A host that opens a plug-in's editor, plays a short piece through it and takes a screenshot at the loudest moment.
//
//     show_editor OUTPUT.png PLUGIN.dll [PARAMETER=VALUE]...
//
// Parameters go by the names that the plug-in gives them, with values from 0 to 1.

#include "examples/Piece.h"
#include "examples/Settings.h"
#include "tests/support/editor/EditorHost.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <stdexcept>

namespace {

constexpr int kBlockMilliseconds = 50;
constexpr int kBlockFrames = examples::kPieceRate * kBlockMilliseconds / 1000;

/// Meters lag the sound by about this much.
constexpr int kBlocksAfterPeak = 2;

support::Audio blockOf(const support::Audio& audio, int number)
{
    support::Audio block;
    for (const auto& channel : audio)
        block.emplace_back(channel.begin() + number * kBlockFrames, channel.begin() + (number + 1) * kBlockFrames);
    return block;
}

/// Meters move by the clock, so the piece is played no faster than it would sound.
void playToLoudestMoment(const support::PluginHost& host, support::EditorHost& editor)
{
    const support::Audio piece = examples::playPiece();
    const std::vector<float>& left = piece.front();
    const int peakBlock = (std::ranges::max_element(left) - left.begin()) / kBlockFrames;
    const int blockCount = std::min<int>(peakBlock + 1 + kBlocksAfterPeak, std::ssize(left) / kBlockFrames);
    for (int number = 0; number < blockCount; ++number) {
        Sleep(kBlockMilliseconds);
        host.process(blockOf(piece, number));
        editor.settle();
    }
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const std::vector<std::string> arguments(argv + 1, argv + argc);
        if (arguments.size() < 2)
            throw std::runtime_error("usage: show_editor OUTPUT.png PLUGIN.dll [PARAMETER=VALUE]...");

        support::PluginHost host(arguments[1]);
        host.start(examples::kPieceRate);
        support::EditorHost editor(host);
        examples::applySettings(host, std::span(arguments).subspan(2));
        playToLoudestMoment(host, editor);
        editor.screenshot().savePng(arguments[0]);
        std::cout << "Saved " << arguments[0] << '\n';
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
