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

ReaderSettings ReaderSettings::From(const TDriverInfo& entry)
{
    ReaderSettings settings;
    settings.setSpeed = SetSpeedRoutine(SpeedMethod{entry.ReadInteger("SetReadSpeed", 0)});
    settings.audioSpeeds = entry.ReadInteger("SupportedReadAudioSpeed", kBasicSpeeds);
    settings.dataSpeeds = entry.ReadInteger("SupportedReadDataSpeed", kBasicSpeeds);
    settings.sectorModes = entry.ReadInteger(kSectorModesName, settings.sectorModes);
    settings.upcSupport = entry.ReadBool("UPCReadSupport", false);
    settings.isrcSupport = entry.ReadBool("ISRCReadSupport", false);
    settings.barCodeSupport = entry.ReadBool("BarCodeReadSupport", false);
    settings.audioLsf = entry.ReadBool("ReadAudioFormatLSF", true);
    settings.cdTextSupport = entry.ReadBool("CDTextSupport", true);
    settings.bcdSubchannel = entry.ReadBool(kBcdFormatName, false);
    settings.pauseSupport = entry.ReadBool(kPauseSupportName, false);

    // Nothing depends on these, but like any other they make a malformed entry fail start-up.
    for (const char* name : {"MaxReadSpeed", "Mode2XAFlags", "InterfaceType"})
        entry.ReadInteger(name, 0);

    for (const SectorClassInfo& info : kSectorClasses) {
        ClassSettings& ofClass = settings.Of(info.sectorClass);
        ofClass.flags = entry.ReadInteger(info.flagsName, 0);
        ofClass.pqOffset = entry.ReadInteger(info.pqOffsetName, ClassSettings::kOffsetUnknown);
        ofClass.pwOffset = entry.ReadInteger(info.pwOffsetName, ClassSettings::kOffsetUnknown);

        // A class that has not been probed yet is taken to be readable.
        const ReadRoutine routine{entry.ReadInteger(info.routineName, 0)};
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
