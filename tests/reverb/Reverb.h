#pragma once

#include "reverb/effect/ParameterTable.h"
#include "tests/support/plugin/PluginHost.h"

#include <cstdint>
#include <initializer_list>
#include <random>
#include <utility>

namespace reverb {

class CReverbEffect;

/// A host with the reverb in it: the real DLL in a Wine test, the module or the linked effect in a native one.
support::PluginHost loadReverb(const support::HostTraits& traits = {});

/// The object behind the host's record, where the effect is linked in.
CReverbEffect& effectIn(const support::PluginHost& host);

using Settings = std::initializer_list<std::pair<int, float>>;
void setParameters(const support::PluginHost& host, Settings settings);
ParameterValues valuesIn(const support::PluginHost& host);

/// A normalised value that is one of the two ends, or the middle, about a third of the time.
float randomValue(std::mt19937& random);

using Chunk = std::vector<std::uint8_t>;

enum class Form
{
    Bank,
    Preset,
};

Chunk chunkOf(const support::PluginHost& host, Form form);
bool loadChunk(const support::PluginHost& host, Form form, Chunk chunk);

/// Overwrites one big-endian word.
void putWord(Chunk& chunk, std::size_t offset, std::uint32_t word);

} // namespace reverb
