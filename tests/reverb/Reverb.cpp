#include "tests/reverb/Reverb.h"

namespace reverb {

void setParameters(const support::PluginHost& host, Settings settings)
{
    for (const auto& [index, value] : settings)
        host.setParameter(index, value);
}

ParameterValues valuesIn(const support::PluginHost& host)
{
    ParameterValues values{};
    for (int index = 0; index < kParameterCount; ++index)
        values[index] = host.getParameter(index);
    return values;
}

float randomValue(std::mt19937& random)
{
    if (random() % 3 == 0)
        return static_cast<float>(random() % 3) / 2;
    return std::uniform_real_distribution<float>()(random);
}

Chunk chunkOf(const support::PluginHost& host, Form form)
{
    const std::uint8_t* data = nullptr;
    const std::intptr_t size = host.dispatch(vst::EffectOpcode::GetChunk, form == Form::Preset, 0, &data);
    return {data, data + size};
}

bool loadChunk(const support::PluginHost& host, Form form, Chunk chunk)
{
    // No spare capacity, so that the sanitizer sees a read past the end.
    chunk.shrink_to_fit();
    return host.dispatch(vst::EffectOpcode::SetChunk, form == Form::Preset, std::ssize(chunk), chunk.data()) == 1;
}

void putWord(Chunk& chunk, std::size_t offset, std::uint32_t word)
{
    for (const int shift : {24, 16, 8, 0})
        chunk.at(offset++) = static_cast<std::uint8_t>(word >> shift);
}

} // namespace reverb
