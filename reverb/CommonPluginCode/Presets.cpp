#include "platform/system/Dialog.h"
#include "platform/system/ReplaceFile.h"
#include "reverb/CommonPluginCode/PresetFileName.h"
#include "reverb/CommonPluginCode/ValmereAudioEffectX.h"

#include <cstdio>
#include <memory>

namespace reverb {
namespace {

constexpr const char* kCannotOpen = "Unable to open preset file";
constexpr const char* kCannotRead = "Unable to read preset file";
constexpr const char* kCannotWrite = "Unable to write to preset file";
constexpr const char* kIncompatible = "Unable to load incompatible preset data";
constexpr const char* kNewerVersionQuestion =
    "The preset you are loading was created using a newer version of this plugin\n"
    "It may load correctly, or it may not load correctly\n\n"
    "Do you want to continue loading?";

} // namespace

std::span<std::byte> CValmereAudioEffectX::getChunk(bool isPreset)
{
    const auto latest = state.read();
    if (isPreset)
        return presetChunk = buildPresetChunk(imageFormat, latest->program());
    return bankChunk = buildBankChunk(imageFormat, latest->programs);
}

bool CValmereAudioEffectX::setChunk(std::span<const std::byte> chunk, bool isPreset)
{
    const LoadResult result = isPreset ? loadPresetData(chunk) : loadBankData(chunk);
    if (result == LoadResult::Loaded)
        announceCleanProgram();
    return result != LoadResult::Refused;
}

CValmereAudioEffectX::LoadResult CValmereAudioEffectX::loadPresetData(std::span<const std::byte> image)
{
    const auto preset = parsePresetImage(imageFormat, image);
    if (!preset)
        return LoadResult::Refused;
    if (preset->isNewer && !sys::confirm("Warning", kNewerVersionQuestion))
        return LoadResult::Cancelled;

    state.update([&](EffectState& next) {
        loadBlock(next.program(), preset->block);
        next.adoptProgram();
    });
    announceProgram();
    tellEditor(&EffectEditor::captureControlDefaults);
    return LoadResult::Loaded;
}

CValmereAudioEffectX::LoadResult CValmereAudioEffectX::loadBankData(std::span<const std::byte> image)
{
    const auto bank = parseBankImage(imageFormat, image);
    if (!bank)
        return LoadResult::Refused;

    state.update([&](EffectState& next) {
        for (int program = 0; program < kProgramCount; ++program)
            loadBlock(next.programs[program], (*bank)[program]);
        next.adoptProgram();
    });
    announceProgram();
    tellEditor(&EffectEditor::captureControlDefaults);
    return LoadResult::Loaded;
}

bool CValmereAudioEffectX::savePresetFile(const std::string& path, std::string& errorText)
{
    const int saved = getProgram();
    CProgramData program = state.read()->programs[saved];
    program.setName(presetNameOf(path));

    const sys::ReplaceResult result = sys::replaceFile(path, buildPresetChunk(imageFormat, program));
    if (result != sys::ReplaceResult::Done) {
        errorText = result == sys::ReplaceResult::CannotOpen ? kCannotOpen : kCannotWrite;
        return false;
    }
    state.update([&](EffectState& next) { next.programs[saved].setName(program.getName()); });
    return true;
}

CValmereAudioEffectX::LoadResult CValmereAudioEffectX::loadPresetFile(const std::string& path, std::string& errorText)
{
    const auto refuse = [&errorText](const char* reason) {
        errorText = reason;
        return LoadResult::Refused;
    };
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file)
        return refuse(kCannotOpen);
    PresetImage image{};
    const std::size_t size = std::fread(image.data(), 1, image.size(), file.get());
    if (size == 0 || std::ferror(file.get()))
        return refuse(kCannotRead);
    file.reset();

    const LoadResult result = loadPresetData(std::span(image).first(size));
    return result == LoadResult::Refused ? refuse(kIncompatible) : result;
}

bool CValmereAudioEffectX::deletePresetFile(const std::string& path)
{
    return std::remove(path.c_str()) == 0;
}

} // namespace reverb
