#pragma once

#include "drive/config/AppSett.h"

namespace drive {

enum class TAfterSimulation
{
    asQuery,
    asDirect
};

/// The settings that the library shares with the recording application, which is the one that saves them. The library
/// itself acts only on `developer`.
///
/// While an administrator's exist, the shell does not start playing an audio CD that is put in.
class TGlobalSettings final : public TAppSettings
{
public:
    explicit TGlobalSettings(bool administrator);
    ~TGlobalSettings();

    std::vector<std::string> dataPath;
    TAfterSimulation afterSimulation = TAfterSimulation::asQuery;
    std::vector<std::string> tempFiles;
    bool disableScreenSaver = true;
    std::int32_t aspiType = 1;
    std::int32_t writeBuffers = 100;
    std::int32_t playDevice = 0;
    std::int32_t recordDevice = 0;
    bool rezeroDevices = true;
    bool ejectAfterWrite = true;
    bool shutDownAfterWrite = false;
    bool rezeroBeforeVerify = true;
    std::int32_t writeSectorCount = 26;
    bool developer = false;
    bool odsLog = false;

private:
    bool administrator;
};

} // namespace drive
