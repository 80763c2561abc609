// Construction, write modes, and how sectors reach the drive.

#include "drive/writers/JVCWriter/JVCWriter.h"

namespace drive {
namespace {

using enum TSectorMode;

constexpr Op kPrepare{0xEC};
constexpr std::uint8_t kTestWritePage = 0x21;
constexpr std::uint8_t kWriteMethodPage = 0x22;

constexpr SpeedCodes kSpeedCodes{0, 1, 2, 0xFF};

/// A mode that is not listed is taken for audio.
constexpr std::uint8_t kAudioDensity = 0x04;
constexpr ModeRow<std::uint8_t> kDensities[] = {
    {SectorModeMask(Mode1, Mode1Header, Mode1EdcEcc, Mode1HeaderEdcEcc, Mode1Raw), 0x01},
    {SectorModeMask(Mode2Form1, Mode2Form1Subheader, Mode2Form1Headers, Mode2Form1SubheaderEdcEcc,
                    Mode2Form1HeadersEdcEcc, Mode2Raw),
     0x81},
    {SectorModeMask(Mode2Form2, Mode2Form2Spare, Mode2Form2SubheaderSpare, Mode2Form2HeadersSpare), 0x82},
    {SectorModeMask(Mode2Mixed), 0x83},
    {SectorModeMask(Mode2Formless, Mode2FormlessHeader), 0xC1},
    {SectorModeMask(Audio, AudioPQ, AudioPW, AudioRawPW), kAudioDensity},
};

std::size_t BlockLengthOf(TSectorMode mode)
{
    return LookUp(kDensities, mode) ? InfoOf(mode).Size() : kRawSectorSize;
}

std::uint8_t WriteMethodOf(WriteMode mode)
{
    switch (mode) {
    case WriteMode::SessionAtOnce:
        return 4;
    case WriteMode::DiscAtOnce:
        return 2;
    case WriteMode::Raw:
        return 1;
    default:
        return 0;
    }
}

bool SetSpeed(TCDRomDevice& device, std::uint8_t speed)
{
    return device.SelectPage(SpeedCodePage(kSpeedCodes.Of(speed)));
}

constexpr ReadDefaults kReading{.setSpeed = SetSpeed};

WriteOffer OfferOf(const TDriverInfo& entry)
{
    constexpr std::int32_t kTeacDrive = 1;
    constexpr std::uint32_t kModes = kCommonWriteModes | SectorModeMask(Mode1Header, Mode2Form1Subheader, Mode2Form2);
    return {.version = 0x0521,
            .name = entry.ReadInteger("DriveType", 0) == kTeacDrive ? "Teac-Driver" : "JVC20xx-Driver",
            .speeds = WriteSpeedsOf(entry),
            .taoModes = kModes,
            .sao = {.supported = true, .testWrite = true},
            .dao = {.supported = true, .testWrite = true, .sectorModes = kModes | SectorModeMask(Mode1Raw)},
            .directWrite = true,
            .rewritable = entry.ReadBool("EraseSupport", false),
            .audioLsf = entry.ReadBool("WriteAudioFormatLSF", true),
            .load = LoadSupportOf(entry, true)};
}

} // namespace

// The reader has installed whichever read routines the entry names. Those that it does not name are the maker's usual.
TJVCWriter::TJVCWriter(const DriveIdentity& identity, const TDriverInfo& entry)
    : TVendorWriter(identity, entry, kReading, OfferOf(entry))
{
    for (const SectorClassInfo& info : kSectorClasses) {
        const ReadRoutine usual =
            info.sectorClass == SectorClass::Audio ? ReadRoutine::ReadSectorsD8Or10 : ReadRoutine::ReadSectors10;
        if (ReadRoutine{entry.ReadInteger(info.routineName, static_cast<std::int32_t>(usual))} == usual)
            settings.Of(info.sectorClass).routine = usual;
    }
    beginRewinds = true;
}

void TJVCWriter::InstallMode(WriteMode mode)
{
    writeRoutine = &TCDRDevice::WriteSectorsControl;
    if (mode == WriteMode::TrackAtOnce)
        Install<&TJVCWriter::ModeProc0, &TJVCWriter::ModeWriter0>();
    else if (mode == WriteMode::SessionAtOnce || mode == WriteMode::DiscAtOnce)
        Install<&TJVCWriter::ModeProc2, &TJVCWriter::ModeWriter2>();
    else
        return;
    InstallBuilder<&TJVCWriter::NoSectorBuilder>();
}

Result TJVCWriter::SelectMode(WriteMode mode)
{
    constexpr std::uint8_t kTestWriteOn = 3;

    selectedBlockLength = 0;
    const ModePage pages = ModePage(ModeForm::Six, kTestWritePage, 1)
                               .U8(2, testWrite ? kTestWriteOn : 0)
                               .Append(ModePage(ModeForm::Six, kWriteMethodPage, 7).U8(4, WriteMethodOf(mode)))
                               .Append(SpeedCodePage(kSpeedCodes.Of(WriteSpeedFactor(writeSpeed, kMaximumSpeed))));
    if (!IsReady() || !SelectPage(pages))
        return Result::DeviceError;
    PrepareDrive();
    return Result::Done;
}

void TJVCWriter::PrepareDrive()
{
    Execute(Cdb12(kPrepare));
}

void TJVCWriter::SelectBlockLength(TSectorMode mode)
{
    constexpr std::uint8_t kMediumType = 0x83;

    const std::size_t length = BlockLengthOf(mode);
    if (length == selectedBlockLength)
        return;
    ModePage list = ModePage::BlockDescriptorOnly(length, LookUp(kDensities, mode).value_or(kAudioDensity));
    list.List().U8(1, kMediumType);
    Retry(2, [&] { return SelectPage(list); });
    selectedBlockLength = length;
}

/// The control byte tells the drive whether more is to come.
Result TJVCWriter::SubmitSectors(const WriteRequest& request, bool isLast) const
{
    const SectorBatch& sectors = request.sectors;
    return Submit(request, Write10(sectors.lba, sectors.Count(BlockLengthOf(sectors.mode))).Bit(9, 7, !isLast),
                  sectors.bytes);
}

} // namespace drive
