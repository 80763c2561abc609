#include "drive/device/ReaderSettings.h"

#include "drive/cd/SectorModes.h"
#include "drive/cd/Text.h"

#include <algorithm>

namespace drive {
namespace {

bool CanServe(ReadRoutine routine, SectorClass sectorClass)
{
    switch (routine) {
    case ReadRoutine::ReadSectors6:
    case ReadRoutine::ReadSectors10:
    case ReadRoutine::ReadSectorsCD:
    case ReadRoutine::ReadSectorsD8Or10:
        return true;
    case ReadRoutine::ReadSectorsD4:
        return sectorClass == SectorClass::Audio;
    default:
        return false;
    }
}

} // namespace

std::optional<SectorClass> ClassOf(TSectorMode mode)
{
    const SectorModeInfo* info = FindSectorMode(mode);
    if (!info || info->subchannel == SubchannelKind::RawPW)
        return std::nullopt;
    if (info->IsAudio())
        return SectorClass::Audio;
    return info->kind == SectorKind::Mode1 ? SectorClass::Mode1 : SectorClass::Mode2;
}

bool IsProbedValue(std::string_view name)
{
    // The registry does not tell names apart by letter case.
    const std::string wanted = UpperCase(std::string(name));
    const auto is = [&](const char* probed) { return wanted == UpperCase(probed); };
    const auto ofAClass = [&](const SectorClassInfo& info) {
        return is(info.routineName) || is(info.pqOffsetName) || is(info.pwOffsetName) ||
               (info.sectorClass == SectorClass::Audio && is(info.flagsName));
    };
    return is(kSectorModesName) || is(kPauseSupportName) || is(kBcdFormatName) ||
           std::ranges::any_of(kSectorClasses, ofAClass);
}

ReaderSettings ReaderSettings::From(const TDriverInfo* entry, const TDriverInfo* findings)
{
    ReaderSettings settings;
    if (entry) {
        settings.setSpeed = SetSpeedRoutine(SpeedMethod{entry->ReadInteger("SetReadSpeed", 0)});
        settings.audioSpeeds = entry->ReadInteger("SupportedReadAudioSpeed", kBasicSpeeds);
        settings.dataSpeeds = entry->ReadInteger("SupportedReadDataSpeed", kBasicSpeeds);
        settings.upcSupport = entry->ReadBool("UPCReadSupport", false);
        settings.isrcSupport = entry->ReadBool("ISRCReadSupport", false);
        settings.barCodeSupport = entry->ReadBool("BarCodeReadSupport", false);
        settings.audioLsf = entry->ReadBool("ReadAudioFormatLSF", true);
        settings.cdTextSupport = entry->ReadBool("CDTextSupport", true);

        // Nothing depends on these, but like any other they make a malformed entry fail start-up.
        for (const char* name : {"MaxReadSpeed", "Mode2XAFlags", "InterfaceType"})
            entry->ReadInteger(name, 0);
    }

    const auto configured = [&](const char* name, std::int32_t fallback) {
        return entry ? entry->ReadInteger(name, fallback) : fallback;
    };
    // What the read probe found overrides the entry, as a revision's values override the model's.
    const auto stored = [&](const char* name, std::int32_t fallback) {
        return findings && IsProbedValue(name) ? findings->ReadInteger(name, configured(name, fallback))
                                               : configured(name, fallback);
    };
    settings.sectorModes = stored(kSectorModesName, settings.sectorModes);
    settings.bcdSubchannel = stored(kBcdFormatName, false) != 0;
    settings.pauseSupport = stored(kPauseSupportName, false) != 0;

    for (const SectorClassInfo& info : kSectorClasses) {
        ClassSettings& ofClass = settings.Of(info.sectorClass);
        ofClass.flags = stored(info.flagsName, 0);
        ofClass.pqOffset = stored(info.pqOffsetName, ClassSettings::kOffsetUnknown);
        ofClass.pwOffset = stored(info.pwOffsetName, ClassSettings::kOffsetUnknown);

        // A class that has not been probed yet is taken to be readable.
        const ReadRoutine routine{stored(info.routineName, 0)};
        if (routine == ReadRoutine::ReadSectorsDefault)
            settings.sectorModes |= SectorModeBit(info.basicMode);
        else if (CanServe(routine, info.sectorClass))
            ofClass.routine = routine;
    }
    return settings;
}

void ReaderSettings::InstallRoutines(ReadRoutine mode1, ReadRoutine mode2, ReadRoutine audio)
{
    Of(SectorClass::Mode1).routine = mode1;
    Of(SectorClass::Mode2).routine = mode2;
    Of(SectorClass::Audio).routine = audio;
}

} // namespace drive
