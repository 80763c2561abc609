#include "drive/config/DscSett.h"

#include "drive/cd/Text.h"
#include "drive/config/StoredValue.h"
#include "platform/system/Process.h"

#include <array>

namespace drive {
namespace {

using sys::RegistryKey;
using sys::RegistryRoot;

constexpr const char* kSettingsPath = R"(Software\Tessel\Pyxwell\7.0)";
constexpr const char* kProductPath = R"(Software\Tessel\Pyxwell)";
constexpr const char* kAudioCDShellPath = R"(AudioCD\shell)";

constexpr std::array kAfterSimulationNames{"asQuery", "asDirect"};
constexpr std::int32_t kMinWriteBuffers = 20;

void SetAudioCDPlayVerb(bool play)
{
    if (auto key = RegistryKey::create(RegistryRoot::ClassesRoot, kAudioCDShellPath))
        key->write("", play ? "play" : "");
}

std::size_t FileNameStart(const std::string& path)
{
    return path.find_last_of("\\:") + 1;
}

/// The path of the recording application: the running program's if it is that one, else where it was installed.
std::string ReadProgPath()
{
    const auto key = RegistryKey::open(RegistryRoot::LocalMachine, kProductPath);
    const std::string installed = ReadStored<std::string>(key, "ProgPath").value_or("");
    const std::string running = sys::programPath();
    return installed.substr(FileNameStart(installed)) == running.substr(FileNameStart(running)) ? running : installed;
}

std::vector<std::string> DefaultDataPath()
{
    const std::string program = ReadProgPath();
    const std::string folder = StripTrailingBackslash(program.substr(0, FileNameStart(program)));
    return {StripTrailingBackslash(sys::temporaryFolder().value_or("C:\\")), folder, folder, folder};
}

} // namespace

TGlobalSettings::TGlobalSettings(bool administrator)
    : TAppSettings(kSettingsPath), dataPath(DefaultDataPath()), administrator(administrator)
{
    PublishList("DataPath", dataPath);
    PublishEnum("AfterSimulation", afterSimulation, kAfterSimulationNames, std::optional(TAfterSimulation::asQuery));
    PublishList("TempFiles", tempFiles);
    PublishBool("DisableScreenSaver", disableScreenSaver, true);
    PublishInteger("ASPIType", aspiType);
    PublishInteger("WriteBuffers", writeBuffers, std::nullopt, kMinWriteBuffers);
    PublishInteger("PlayDevice", playDevice);
    PublishInteger("RecordDevice", recordDevice);
    PublishBool("RezeroDevices", rezeroDevices);
    PublishBool("EjectAfterWrite", ejectAfterWrite);
    PublishBool("ShutDownAfterWrite", shutDownAfterWrite);
    PublishBool("RezeroBeforeVerify", rezeroBeforeVerify);
    PublishInteger("WriteSectorCount", writeSectorCount);
    PublishBool("Developer", developer, false);
    PublishBool("ODSLog", odsLog, false);

    if (administrator)
        SetAudioCDPlayVerb(false);
}

TGlobalSettings::~TGlobalSettings()
{
    if (administrator)
        SetAudioCDPlayVerb(true);
}

} // namespace drive
