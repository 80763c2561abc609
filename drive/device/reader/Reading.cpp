#include "drive/cd/ECC.h"
#include "drive/cd/SectorModes.h"
#include "drive/device/CDRomDevice.h"

namespace drive {
namespace {

constexpr Op kReadAudioD4{0xD4};
constexpr Op kReadAudioD8{0xD8};

/// Byte 9 of READ CD: the parts of each sector that are wanted.
std::uint8_t FieldSelection(const SectorModeInfo& mode)
{
    constexpr std::uint8_t kEverything = 0xF8;
    constexpr std::uint8_t kSubheader = 0x40;
    constexpr std::uint8_t kHeader = 0x20;
    constexpr std::uint8_t kUserData = 0x10;
    constexpr std::uint8_t kEdcEcc = 0x08;

    if (mode.IsRaw())
        return kEverything;
    return (mode.SubheaderOffset() ? kSubheader : 0) | (mode.HeaderOffset() ? kHeader : 0) | kUserData |
           (mode.HasEdcEcc() ? kEdcEcc : 0);
}

/// How the two commands that can deliver a sub-channel are asked for it.
struct SubchannelCodes
{
    SubchannelKind kind;
    std::uint8_t readCd;
    std::uint8_t vendorD8;
};

constexpr auto kSubchannelCodes = std::to_array<SubchannelCodes>({
    {SubchannelKind::None, 0, 0},
    {SubchannelKind::PQ, 2, 1},
    {SubchannelKind::PW, 4, 2},
    {SubchannelKind::RawPW, 1, 2},
});

// How many sectors a command can ask for. READ(6) has a byte for the count, in which 0 stands for 256, so it cannot
// ask for none. READ(10) and READ CD have 16 bits, and the vendor commands 32, which no buffer goes beyond.
constexpr std::size_t kMostSectorsRead6 = 256;
constexpr std::size_t kMostSectors16 = UINT16_MAX;

struct ReadCommand
{
    Cdb cdb;
    bool descrambles; ///< the drive undoes the scrambling of data sectors
    /// The CDB holds the whole count. A count cut short would ask for fewer sectors than the buffer has room for, and
    /// a drive that ends the transfer early still reports success.
    bool holdsCount;
};

/// READ(6) and READ(10) hand over the medium's blocks as they are. A DVD's block is its user data whatever length was
/// selected, and no mode with a header, sub-header, EDC/ECC or sub-channel can be made of that.
std::optional<ReadCommand> PlainRead(const Cdb& cdb, bool holdsCount, const SectorModeInfo& mode, TMediaType medium)
{
    if (IsDvd(medium) && !mode.IsUserDataAlone())
        return std::nullopt;
    return ReadCommand{cdb, true, holdsCount};
}

/// None when the routine does not serve the mode on this medium.
std::optional<ReadCommand> ReadCommandFor(ReadRoutine routine, std::int32_t lba, std::size_t count,
                                          const SectorModeInfo& mode, TMediaType medium)
{
    const SubchannelCodes& subchannel = *std::ranges::find(kSubchannelCodes, mode.subchannel, &SubchannelCodes::kind);
    switch (routine) {
    case ReadRoutine::ReadSectors6:
        return PlainRead(Cdb6(Op::Read6).Be24(1, lba).U8(4, count), count >= 1 && count <= kMostSectorsRead6, mode,
                         medium);
    case ReadRoutine::ReadSectorsCD:
        return ReadCommand{
            Cdb12(Op::ReadCd).Be32(2, lba).Be16(7, count).U8(9, FieldSelection(mode)).U8(10, subchannel.readCd), true,
            count <= kMostSectors16};
    case ReadRoutine::ReadSectorsD4:
        if (mode.mode != TSectorMode::Audio)
            return std::nullopt;
        return ReadCommand{Cdb12(kReadAudioD4).Be32(2, lba).Be32(6, count), false, true};
    case ReadRoutine::ReadSectorsD8Or10:
        if (mode.IsAudio() || mode.HasSubchannel())
            return ReadCommand{Cdb12(kReadAudioD8).Be32(2, lba).Be32(6, count).U8(10, subchannel.vendorD8), false,
                               true};
        break;
    case ReadRoutine::ReadSectorsDefault:
    case ReadRoutine::ReadSectors10:
        break;
    }
    return PlainRead(Cdb10(Op::Read10).Be32(2, lba).Be16(7, count), count <= kMostSectors16, mode, medium);
}

} // namespace

Result TCDRomDevice::ReadSectors(ReadRoutine routine, std::int32_t lba, std::size_t count, TSectorMode mode,
                                 ByteSpan buffer)
{
    const auto size = ReadSizeOf(mode);
    const auto command = size ? ReadCommandFor(routine, lba, count, InfoOf(mode), mediaType) : std::nullopt;
    if (!command)
        return Result::ModeNotServed;
    if (!command->holdsCount)
        return Result::NotPossible;
    if (!ReceiveInto(command->cdb, buffer.first(count * *size)))
        return Result::DeviceError;

    if (command->descrambles && InfoOf(mode).IsHeldScrambled()) {
        for (std::size_t i = 0; i < count; ++i)
            ScrambleSector(SectorAt(buffer, i, *size));
    }
    return Result::Done;
}

Result TCDRomDevice::ReadSectors(std::int32_t lba, std::size_t count, TSectorMode mode, ByteSpan buffer)
{
    return currentRoutine ? ReadSectors(*currentRoutine, lba, count, mode, buffer) : Result::ModeNotServed;
}

std::optional<std::size_t> ReadSizeOf(TSectorMode mode)
{
    const SectorModeInfo* info = FindSectorMode(mode);
    return info ? info->ReadSize() : std::nullopt;
}

bool TCDRomDevice::SelectReadMode(TSectorMode mode)
{
    if (IsDvd(mediaType)) {
        currentRoutine = ReadRoutine::ReadSectors10;
        return true;
    }

    const auto sectorClass = ClassOf(mode);
    if (!sectorClass)
        return false;
    const ClassSettings& ofClass = settings.Of(*sectorClass);
    currentRoutine = ofClass.routine;

    if (InfoOf(mode).HasSubchannel())
        return ofClass.routine == ReadRoutine::ReadSectorsCD;
    if (sectorClass == SectorClass::Audio && ofClass.routine == ReadRoutine::ReadSectorsDefault)
        return false;

    // The plain READ commands deliver whatever the drive's block length selects.
    const bool plainRead =
        ofClass.routine == ReadRoutine::ReadSectors6 || ofClass.routine == ReadRoutine::ReadSectors10;
    return !plainRead || settings.fixedBlockLength || SelectBlockLength(mode, ofClass);
}

bool TCDRomDevice::SelectBlockLength(TSectorMode mode, const ClassSettings& classSettings)
{
    const SectorModeInfo& info = InfoOf(mode);
    const auto length = info.ReadSize();
    if (!length)
        return false;
    if (info.IsAudio() || info.kind == SectorKind::Formless)
        return SetBlockLength(*length, static_cast<std::uint8_t>(classSettings.flags));

    // Every drive reads plain Mode 1, whatever it thinks of being told to.
    return SetBlockLength(*length, 0) || SetBlockLength(*length, kRawDensity) || mode == TSectorMode::Mode1;
}

bool TCDRomDevice::SetBlockLength(std::uint16_t length, std::uint8_t density)
{
    return SelectPage(ModePage::BlockDescriptorOnly(length, density));
}

bool TCDRomDevice::TestBlockLengthSelect()
{
    settings.fixedBlockLength = !SetBlockLength(kUserDataSize, 0);
    return settings.fixedBlockLength;
}

} // namespace drive
