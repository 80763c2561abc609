// Gives the reverb arbitrary chunks and preset files. Whatever it makes of them must be a state that it can show,
// play, save and load again.

#include "platform/system/native/ScriptedUser.h"
#include "reverb/effect/ReverbEffect.h"
#include "tests/support/TemporaryFolder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using Bytes = std::vector<std::byte>;

void require(bool condition)
{
    if (!condition)
        std::abort();
}

Bytes bankOf(reverb::CReverbEffect& effect)
{
    const auto chunk = effect.getChunk(false);
    return {chunk.begin(), chunk.end()};
}

bool loadAsFile(reverb::CReverbEffect& effect, const Bytes& image)
{
    static const support::TemporaryFolder folder;
    folder.write("Fuzz.qpr", {reinterpret_cast<const char*>(image.data()), image.size()});
    std::string error;
    const bool loaded = effect.loadPresetFile(folder / "Fuzz.qpr", error) != reverb::CReverbEffect::LoadResult::Refused;
    require(loaded == error.empty());
    return loaded;
}

void checkProgram(reverb::CReverbEffect& effect)
{
    require(effect.getProgramName().size() < vst::kProgramNameSize);
    for (int index = 0; index < reverb::kParameterCount; ++index) {
        require(effect.getParameter(index) >= 0 && effect.getParameter(index) <= 1);
        require(!effect.getParameterDisplay(index).value().empty());
    }
    std::array<float, 16> left{1};
    std::array<float, 16> right{-1};
    float* buffers[] = {left.data(), right.data()};
    effect.processReplacing(buffers, buffers, left.size());
    require(std::isfinite(left.back() + right.back()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const auto effect = reverb::createEffectInstance(nullptr);
    static const Bytes factoryBank = bankOf(*effect);
    if (size == 0)
        return 0;

    // The first byte says what to do with the rest.
    const bool isPreset = (data[0] & 1) != 0;
    const bool viaFile = isPreset && (data[0] & 2) != 0;
    const bool withValidIdentifier = (data[0] & 4) != 0;
    sys::ScriptedUser user;
    user.pressesOk = (data[0] & 8) != 0;
    const int programToPlay = data[0] >> 4;

    const auto rest = std::as_bytes(std::span(data, size).subspan(1));
    Bytes image(rest.begin(), rest.end());
    if (withValidIdentifier)
        std::copy_n(effect->getChunk(isPreset).begin(), std::min(image.size(), sizeof(std::uint32_t)), image.begin());

    effect->close();
    effect->open();
    effect->setChunk(factoryBank, false);
    effect->setProgram(isPreset ? programToPlay : 0);
    effect->resume();
    if (!(viaFile ? loadAsFile(*effect, image) : effect->setChunk(image, isPreset))) {
        require(bankOf(*effect) == factoryBank);
        return 0;
    }

    effect->setProgram(programToPlay);
    checkProgram(*effect);
    const Bytes loaded = bankOf(*effect);
    require(effect->setChunk(factoryBank, false) && effect->setChunk(loaded, false) && bankOf(*effect) == loaded);
    return 0;
}
