#include "drive/writers/PioneerWriter.h"

namespace drive {
namespace {

using enum TSectorMode;

constexpr std::uint8_t kFastestWriteSpeed = 4;
constexpr std::uint32_t kTrackModes = kStandardModes & ~SectorModeMask(AudioPQ, AudioRawPW);

bool SelectSpeed(TBlockDevice& device, std::uint8_t speed, std::uint8_t test)
{
    return device.SelectPage(
        ModePage(ModeForm::Six, kSpeedSelectionPage, 6).U8(2, speed).U8(3, test).WithBlockDescriptor(kUserDataSize));
}

bool SetSpeed(TCDRomDevice& device, std::uint8_t speed)
{
    const auto current = device.SensePage(ModeForm::Six, kSpeedSelectionPage, kSpeedSelectionSize);
    return device.TestUnitReady() && SelectSpeed(device, speed, current ? current->ListByte(kSensedPageOffset + 3) : 0);
}

// The entries that exist for these drives spell the name so.
constexpr ReadDefaults kReading{.sectorModes = kCommonReadModes | SectorModeMask(AudioPW),
                                .dataSpeedsName = "SupportetReadDataSpeed",
                                .setSpeed = SetSpeed};

constexpr TrackInfoDialect kDialect{.audioDiscModes = SectorModeMask(Audio, AudioPQ, AudioPW, AudioRawPW),
                                    .tocXA = 2,
                                    .sessionControl = 0x80,
                                    .takesShortTrackInfo = true};

WriteOffer OfferOf(const TDriverInfo& entry)
{
    return {.version = 0x0503,
            .name = "Pioneer-Driver",
            .speeds = WriteSpeedsOf(entry, ReaderSettings::kBasicSpeeds),
            .load = LoadSupportOf(entry, true)};
}

} // namespace

TPioneerWriter::TPioneerWriter(const DriveIdentity& identity, const TDriverInfo& entry)
    : TTrackInfoWriter(identity, entry, kReading, OfferOf(entry), kDialect)
{
    settings.InstallRoutines(ReadRoutine::ReadSectors10, ReadRoutine::ReadSectors10, ReadRoutine::ReadSectorsD8Or10);
}

void TPioneerWriter::InstallMode(WriteMode mode)
{
    if (mode == WriteMode::TrackAtOnce) {
        Install<&TPioneerWriter::ModeProc0, &TPioneerWriter::ModeWriter0>();
        InstallBuilder<&TPioneerWriter::NoSectorBuilder>();
    }
}

Result TPioneerWriter::SelectMode(WriteMode /*mode*/)
{
    return ResultOf(IsReady() && SelectSpeed(*this, WriteSpeedFactor(writeSpeed, kFastestWriteSpeed), testWrite));
}

Result TPioneerWriter::BeginTrack(const TCueSheetTrack& track, std::intptr_t& /*firstLba*/)
{
    const auto form = DataFormOf(track, kTrackModes);
    const std::size_t blockLength = form ? PlainSizes(track.SectorMode).sent : 0;

    // The data form of a raw track is all that the drive needs to know.
    const bool selected = blockLength == kRawSectorSize || SelectBlockLength(blockLength);
    return ResultOf(selected && form && OpenTrack(*form, track.SectorMode == Mode2Mixed));
}

Result TPioneerWriter::ModeWriter0(const WriteRequest& request)
{
    return SubmitWrite10(request, request.sectors.lba, PlainSizes(request.sectors.mode));
}

Result TPioneerWriter::ReadVendorLayout(TDiscLayout& layout, std::uint32_t flags)
{
    if (!ReadSessionsAndTracks(layout, flags))
        return Result::DeviceError;

    const auto mediumType = SenseMediumType(*this, kSpeedSelectionPage, kSpeedSelectionSize);
    if (mediumType && TakeMediumType(layout, *mediumType))
        ReadNextWritable(layout);

    DetectGaps(layout, flags);
    ReadDiscUpc(layout, flags);
    return Result::Done;
}

int TPioneerWriter::ReadSessionEnd(TDiscLayout& layout, int session)
{
    const auto next = QuerySession(session + 1);
    return next && next->U8(6) != 0 ? next->U8(6) : layout.TrackCount + 1;
}

} // namespace drive
