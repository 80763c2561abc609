#include "drive/device/CDRDevice.h"

#include "drive/scsi/FixedText.h"

namespace drive {

void NameDriver(TDriverCaps& caps, std::uint16_t version, std::string_view name)
{
    caps.StructSize = sizeof caps;
    caps.DriverVersion = version;
    caps.DriverNameLength = static_cast<std::uint8_t>(name.copy(caps.DriverName.data(), caps.DriverName.size()));
    caps.MediaRate = kFramesPerSecond;
}

TCDRDevice::TCDRDevice(const DriveIdentity& identity, const TDriverInfo* entry)
    : TCDRomDevice(identity, entry, Findings::InEntry)
{
    Record().ReadOnlyDrive = false;
    Install<&TCDRDevice::ModeProc0, &TCDRDevice::ModeWriter0>();
    InstallBuilder<&TCDRDevice::NoSectorBuilder>();
}

std::string TCDRDevice::GetDatabaseKey() const
{
    return RevisionKey(entryKeyPath);
}

Result TCDRDevice::SetCueSheet(const TCueSheet& sheet)
{
    currentTrack = 0;
    // A DVD takes no track or index numbers from the sheet, so any will do there.
    if (sheet.NumOfTracks > kMaxCueSheetTracks || (!IsDvd(mediaType) && !NumbersFitACd(sheet))) {
        cueSheet = {};
        return Result::NotPossible;
    }
    cueSheet = sheet;
    return Result::Done;
}

Result TCDRDevice::SetWriteMode(std::uint8_t speed, ByteBool test, WriteMode mode)
{
    writeSpeed = speed;
    testWrite = test;
    InstallUnserved();
    switch (mode) {
    case WriteMode::TrackAtOnce:
        Install<&TCDRDevice::ModeProc0, &TCDRDevice::ModeWriter0>();
        break;
    case WriteMode::DiscAtOnce:
        Install<&TCDRDevice::ModeProc2, &TCDRDevice::ModeWriter2>();
        break;
    case WriteMode::Raw:
        Install<&TCDRDevice::ModeProc3, &TCDRDevice::ModeWriter3>();
        break;
    case WriteMode::SessionAtOnce:
    case WriteMode::Overwrite:
    case WriteMode::FixedPackets:
        break;
    }
    return Result::Done;
}

Result TCDRDevice::ReadBufferCapacity(TBufferCapacity& capacity)
{
    constexpr std::uint8_t kReplySize = 12;
    const auto reply = Receive(Cdb10(Op::ReadBufferCapacity).U8(8, kReplySize), kReplySize);
    capacity.Length = reply ? reply->Be32(4) : 0;
    capacity.BlankLength = reply ? reply->Be32(8) : 0;
    return ResultOf(reply.has_value());
}

Result TCDRDevice::WriterRequest(TDeviceRequest& request)
{
    switch (request.Code) {
    case RequestCode::GetPage30Value:
        RequestAs<TPage30Request>(request).Value = GetPage30Value();
        return Result::Done;
    case RequestCode::ApplySpeeds:
        return ApplySpeeds(RequestAs<TSpeedRequest>(request));
    case RequestCode::CheckMinimumFirmware:
        return CheckMinimumFirmware(RequestAs<TFirmwareRequest>(request));
    default:
        return Result::NotPossible;
    }
}

Result TCDRDevice::CheckMinimumFirmware(TFirmwareRequest& request) const
{
    const auto key = sys::RegistryKey::open(kDatabaseRoot, entryKeyPath);
    if (!key)
        return Result::Done;

    const auto minimum = key->readAs<std::string>("MinimumFW");
    request.Sufficient = !minimum || TextOf(Record().Revision) >= *minimum;
    if (minimum) {
        request.Minimum = {};
        minimum->copy(request.Minimum.data(), request.Minimum.size());
    }
    return Result::Done;
}

} // namespace drive
