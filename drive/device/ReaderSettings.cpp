#include "drive/device/ReaderSettings.h"

#include "drive/cd/SectorModes.h"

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
    const auto probed = [&](const char* name, std::int32_t fallback) {
        return findings ? findings->ReadInteger(name, configured(name, fallback)) : configured(name, fallback);
    };
    settings.sectorModes = probed(kSectorModesName, settings.sectorModes);
    settings.bcdSubchannel = probed(kBcdFormatName, false) != 0;
    settings.pauseSupport = probed(kPauseSupportName, false) != 0;

    for (const SectorClassInfo& info : kSectorClasses) {
        ClassSettings& ofClass = settings.Of(info.sectorClass);
        // Of the flags the probe finds only those of audio, whose density code may be needed to read it.
        ofClass.flags =
            info.sectorClass == SectorClass::Audio ? probed(info.flagsName, 0) : configured(info.flagsName, 0);
        ofClass.pqOffset = probed(info.pqOffsetName, ClassSettings::kOffsetUnknown);
        ofClass.pwOffset = probed(info.pwOffsetName, ClassSettings::kOffsetUnknown);

        // A class that has not been probed yet is taken to be readable.
        const ReadRoutine routine{probed(info.routineName, 0)};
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
