// Construction, write modes and track at once.

#include "drive/writers/CorvaneWriter/CorvaneWriter.h"

namespace drive {
namespace {

using enum TSectorMode;

constexpr Op kWriteStream{0xE1};
constexpr Op kCloseTrack{0xF0};
constexpr Op kFinalise{0xF1};
constexpr Op kOpenTrack{0xF5};

constexpr SpeedCodes kSpeedCodes{0, 1, 3, 0xFF};

constexpr std::uint8_t kFormCopyPermitted = 0x40;
constexpr ModeRow<std::uint8_t> kWriteForms[] = {
    {SectorModeMask(Audio), 0x00},
    {SectorModeMask(Mode1, Mode1Raw), 0x10},
    {SectorModeMask(Mode2Formless), 0x11},
    {SectorModeMask(Mode2Form1, Mode2Form1Subheader, Mode2Form2, Mode2Mixed, Mode2Raw), 0x12},
};

bool SetSpeed(TCDRomDevice& device, std::uint8_t speed)
{
    return device.SelectPage(SpeedCodePage(kSpeedCodes.Of(speed)));
}

/// The code of the fastest speed that the drive has and that is not above the one asked for.
std::uint8_t WriteSpeedCode(std::uint8_t speed, std::uint32_t speeds)
{
    constexpr std::uint32_t kQuadrupleSpeed = 0b1000;
    if (speed >= 4 && (speeds & kQuadrupleSpeed) != 0)
        return kSpeedCodes.fourTimes;
    return speed >= 2 ? kSpeedCodes.twice : kSpeedCodes.single;
}

constexpr ReadDefaults kReading{.speeds = kSingleAndDoubleSpeed, .setSpeed = SetSpeed};

WriteOffer OfferOf(const TDriverInfo& entry)
{
    return {.version = 0x0522,
            .name = "Corvane-Driver",
            .speeds = WriteSpeedsOf(entry),
            .sao = {.testWrite = true},
            .dao = {.supported = entry.ReadBool("DAOSupported", true),
                    .testWrite = true,
                    .cdText = entry.ReadBool("DAOCDTextSupport", false),
                    .indexes = true,
                    .sectorModes = kCommonWriteModes},
            .recover = true,
            .load = LoadSupportOf(entry, false)};
}

} // namespace

TCorvaneWriter::TCorvaneWriter(const DriveIdentity& identity, const TDriverInfo& entry)
    : TVendorWriter(identity, entry, kReading, OfferOf(entry))
{
    settings.InstallRoutines(ReadRoutine::ReadSectors10, ReadRoutine::ReadSectors10, ReadRoutine::ReadSectorsD8Or10);
}

Result TCorvaneWriter::Rezero()
{
    Eject();
    return Result::Done;
}

std::optional<ModePage> TCorvaneWriter::SenseBarePage(Page page)
{
    const auto sensed = SensePage(ModeForm::Six, page.code, page.listSize);
    if (!sensed)
        return std::nullopt;
    const ConstByteSpan body = sensed->Transfer().subspan(kSensedPageOffset);
    ModePage bare = ModePage::Empty(ModeForm::Six, 0);
    return bare.Copy(0, body).Resize(bare.HeaderSize() + body.size());
}

Cdb TCorvaneWriter::StreamCommand(std::size_t size)
{
    return Cdb10(kWriteStream).Be24(1, size);
}

void TCorvaneWriter::InstallMode(WriteMode mode)
{
    if (mode == WriteMode::TrackAtOnce) {
        Install<&TCorvaneWriter::ModeProc0, &TCorvaneWriter::ModeWriter0>();
        InstallBuilder<&TCorvaneWriter::NoSectorBuilder>();
    } else if (mode == WriteMode::DiscAtOnce) {
        Install<&TCorvaneWriter::ModeProc2, &TCorvaneWriter::ModeWriter2>();
        InstallBuilder<&TCorvaneWriter::SpreadSectors>();
    }
}

Result TCorvaneWriter::SelectMode(WriteMode mode)
{
    constexpr std::uint8_t kWholeDisc = 0x00;
    constexpr std::uint8_t kTrackByTrack = 0xC0;

    auto disc = IsReady() ? SenseBarePage(kDiscPage) : std::nullopt;
    if (!disc)
        return Result::DeviceError;
    if (mode <= WriteMode::DiscAtOnce)
        disc->U8(2, mode == WriteMode::TrackAtOnce ? kTrackByTrack : kWholeDisc);
    return ResultOf(SelectPage(*disc) &&
                    SelectPage(WriteControlPage().Append(SpeedCodePage(WriteSpeedCode(writeSpeed, offer.speeds)))));
}

ModePage TCorvaneWriter::WriteControlPage() const
{
    return ModePage(ModeForm::Six, kWriteControlPage.code, 6).Bit(3, 1, testWrite != 0);
}

Result TCorvaneWriter::BeginTrack(const TCueSheetTrack& track, std::intptr_t& /*firstLba*/)
{
    const auto form = LookUp(kWriteForms, track.SectorMode);
    if (!form)
        return Result::DeviceError;
    const std::uint8_t writeForm = (track.Ctrl & kControlCopyPermitted) != 0 ? *form | kFormCopyPermitted : *form;
    return ResultOf(Retry(2, [&] { return OpenTrack(writeForm, PlainSizes(track.SectorMode).sent); }));
}

bool TCorvaneWriter::OpenTrack(std::uint8_t writeForm, std::size_t blockLength)
{
    if (!SelectPage(WriteControlPage().WithBlockDescriptor(blockLength)))
        return false;

    // The last track that the drive counts is the one still to be written.
    auto disc = SenseBarePage(kDiscPage);
    if (!disc || !SelectPage(disc->U8(3, SessionFormat(cueSheet.DiscType)).U8(18, disc->U8(5)).U8(19, 0)))
        return false;

    auto track = SenseBarePage(kTrackPage);
    return track && SelectPage(track->U8(4, writeForm).U8(5, 0)) && Execute(Cdb10(kOpenTrack));
}

Result TCorvaneWriter::ModeWriter0(const WriteRequest& request)
{
    return Submit(request, StreamCommand(request.sectors.bytes.size()), request.sectors.bytes);
}

Result TCorvaneWriter::EndTrack()
{
    return ResultOf(Execute(Cdb10(kCloseTrack)));
}

Result TCorvaneWriter::Fixate(std::uint8_t /*discType*/, bool openNext)
{
    return ResultOf(testWrite || Execute(Cdb10(kFinalise).U8(8, openNext)));
}

} // namespace drive
