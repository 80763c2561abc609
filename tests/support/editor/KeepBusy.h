#pragma once

#include "tests/support/plugin/PluginHost.h"

#include <windows.h>

#include <thread>

namespace support {

/// Automates every parameter and processes audio on a thread of its own, for as long as it lives.
inline std::jthread keepBusy(const PluginHost& plugin)
{
    return std::jthread([&plugin](const std::stop_token& stop) {
        const Audio audio = noise(64, 1.0f);
        for (int round = 0; !stop.stop_requested(); ++round) {
            plugin.setParameter(round % plugin.effect().numParams, static_cast<float>(round % 11) / 10);
            plugin.process(audio);
            Sleep(1);
        }
    });
}

} // namespace support
