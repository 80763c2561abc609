#include "drive/writers/RicohWriter.h"

namespace drive {
namespace {

using enum TSectorMode;

constexpr SpeedCodes kSpeedCodes{0x10, 0x20, 0x40, 0x00};

constexpr std::uint32_t kCookedModes = SectorModeMask(Mode1, Mode2Form1, Mode2Mixed);
constexpr std::uint32_t kTrackModes = kCookedModes | SectorModeMask(Mode2Form1Subheader, Mode2Form2, Audio);
constexpr std::uint32_t kDiscModes = kCookedModes | kRawDataModes | SectorModeMask(Audio);

bool SetSpeed(TCDRomDevice& device, std::uint8_t speed)
{
    const std::uint8_t testBit = SenseTestWriteBit(device);
    return device.SelectPage(ModePage(ModeForm::Six, kDriveControlPage, 2).U8(3, kSpeedCodes.Of(speed) | testBit));
}

constexpr ReadDefaults kReading{.setSpeed = SetSpeed};

constexpr TrackInfoDialect kDialect{.audioDiscModes = SectorModeMask(Audio),
                                    .tocXA = 3,
                                    .fixatesInTestWrite = false,
                                    .sessionControl = 0xC0,
                                    .capacityComesLast = true,
                                    .lengthsSpanSessions = true,
                                    .trackInfoLength = kTrackInfoSize,
                                    .takesShortTrackInfo = true};

constexpr WriteOffer kOffer{.version = 0x0520,
                            .name = "Ricoh - Driver",
                            .speeds = kSingleAndDoubleSpeed,
                            .taoModes = kCookedModes | SectorModeMask(Audio),
                            .dao = {.supported = true, .testWrite = true, .sectorModes = kDiscModes},
                            .closeTrack = true,
                            .audioLsf = false};

} // namespace

TRicohWriter::TRicohWriter(const DriveIdentity& identity, const TDriverInfo& entry)
    : TRawDiscWriter(identity, entry, kReading, kOffer, kDialect)
{
    settings.InstallRoutines(ReadRoutine::ReadSectors10, ReadRoutine::ReadSectors10, ReadRoutine::ReadSectorsD8Or10);
}

void TRicohWriter::InstallMode(WriteMode mode)
{
    if (mode == WriteMode::TrackAtOnce) {
        Install<&TRicohWriter::ModeProc0, &TRicohWriter::ModeWriter0>();
        InstallBuilder<&TRicohWriter::NoSectorBuilder>();
    } else if (mode == WriteMode::DiscAtOnce) {
        Install<&TRicohWriter::ModeProc2, &TRicohWriter::ModeWriter2>();
        InstallBuilder<&TRicohWriter::BuildRawSectors>();
    }
}

Result TRicohWriter::SelectMode(WriteMode /*mode*/)
{
    auto page = IsReady() ? SensePage(ModeForm::Six, kDriveControlPage, kDriveControlSize) : std::nullopt;
    if (!page)
        return Result::DeviceError;

    // A speed that has no code, and that the driver does not offer, leaves the drive's setting as it is.
    SpeedCodes codes = kSpeedCodes;
    codes.other = page->ListByte(kSensedPageOffset + 3);
    page->ClearHeader(1)
        .List()
        .Be16(kSensedBlockLengthOffset, kRawSectorSize)
        .U8(kSensedPageOffset, kDriveControlPage)
        .U8(kSensedPageOffset + 1, 2)
        .U8(kSensedPageOffset + 2, 0)
        .U8(kSensedPageOffset + 3, codes.Of(WriteSpeedFactor(writeSpeed)) | testWrite);
    return ResultOf(SelectPage(*page));
}

// ---- Track at once

Result TRicohWriter::BeginTrack(const TCueSheetTrack& track, std::intptr_t& /*firstLba*/)
{
    const auto form = DataFormOf(track, kTrackModes);
    if (!SelectBlockLength(PlainSizes(track.SectorMode, kTrackModes).sent) || !form)
        return Result::DeviceError;
    dataForm = *form;
    return Result::Done;
}

Result TRicohWriter::ModeWriter0(const WriteRequest& request)
{
    const std::size_t count = request.sectors.Count(PlainSizes(request.sectors.mode, kTrackModes).host);
    return Submit(request, Cdb10(kWriteTrack).U8(6, static_cast<std::uint8_t>(dataForm)).Be16(7, count),
                  request.sectors.bytes);
}

// ---- Disc at once

bool TRicohWriter::SendTrackTable(const ParameterList& table, std::uint8_t discKind)
{
    const bool accepted = SendRawTrackTable(*this, table, discKind);
    TestUnitReady();
    return accepted;
}

Result TRicohWriter::BuildRawSectors(const SectorBatch& sectors)
{
    if (IsAmong(sectors.mode, kDiscModes))
        BuildScrambledRawSectors(sectors);
    return Result::Done;
}

Result TRicohWriter::ModeWriter2(const WriteRequest& request)
{
    const TSectorMode mode = request.sectors.mode;
    return SubmitWrite10(request, 0,
                         IsAmong(mode, kDiscModes) ? ScrambledRawSizes(mode) : PlainSizes(mode, kDiscModes));
}

// ---- The disc layout

Result TRicohWriter::ReadVendorLayout(TDiscLayout& layout, std::uint32_t flags)
{
    constexpr std::uint8_t kWritableCapacity = 2;

    if (!ReadSessionsAndTracks(layout, flags))
        return Result::DeviceError;
    if (const auto mediumType = SenseMediumType(*this, kDriveControlPage, kDriveControlSize))
        TakeMediumType(layout, *mediumType);

    ReadDiscCapacity(layout, DiscState(layout) == kDiscComplete ? 0 : kWritableCapacity);
    if (DiscState(layout) == kDiscEmpty)
        layout.FreeBlocks = layout.Capacity;
    ReadNextWritable(layout);
    DetectGaps(layout, flags);
    ReadDiscUpc(layout, flags);
    return Result::Done;
}

bool TRicohWriter::ShowsOpenSession(const Reply& session) const
{
    return session.U8(2) > 6 && TRawDiscWriter::ShowsOpenSession(session);
}

int TRicohWriter::ReadSessionEnd(TDiscLayout& layout, int session)
{
    constexpr std::uint8_t kLeastDataLength = 3;
    const auto reply = QuerySession(session);
    const bool holdsNothing = reply && reply->U8(1) < kLeastDataLength;
    if (holdsNothing)
        layout.DiscStatus = DiscState(layout);
    return reply && !holdsNothing && reply->U8(7) != 0 ? reply->U8(7) : layout.TrackCount - 1;
}

std::uint8_t TRicohWriter::DiscTypeOf(std::uint8_t mediumType)
{
    return (mediumType & kMediumKindMask) == kMediumData ? kDiscTypeCdRom : TRawDiscWriter::DiscTypeOf(mediumType);
}

} // namespace drive
