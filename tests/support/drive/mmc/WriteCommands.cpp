#include "tests/support/drive/mmc/Commands.h"
#include "tests/support/drive/mmc/DvdWriting.h"

namespace support::mmc {
namespace {

constexpr std::uint32_t kInvisibleTrack = 0xFF;

enum class CloseFunction
{
    StopFormat = 0,
    Track = 1,
    Session = 2,
    StopFormatCompatibly = 3,
    Finalise = 5
};

/// The CD that a new recording goes to. One written at once must be a session of its own.
Medium& writableCd(DriveState& drive, bool isAtOnce)
{
    Medium& medium = drive.writeTarget();
    require(medium.isCd(), sense::kIncompatibleMedium);
    require(!medium.isComplete && (medium.isBlank() || !medium.tracks.back().isDamaged), sense::kCannotWriteMedium);
    require((!drive.recording || !drive.recording->hasBegun()) && !(isAtOnce && medium.hasOpenSession()),
            sense::kCommandSequenceError);
    return medium;
}

/// Track at once and raw writing begin with their first sector; a session at once has to be announced.
std::unique_ptr<Recording> startUnannounced(DriveState& drive)
{
    const WriteParameters parameters = drive.writeParameters();
    if (parameters.writeType == WriteType::Raw)
        return startRaw(writableCd(drive, true), parameters);
    require(parameters.writeType == WriteType::TrackAtOnce, sense::kCommandSequenceError);
    return startTrackAtOnce(writableCd(drive, false), parameters);
}

void write(DriveState& drive, const Command& command, std::uint32_t count)
{
    if (!drive.disc().isCd())
        return writeDvd(drive.writeTarget(), drive.writeParameters(), command.address(), count, command.data);
    if (!drive.recording)
        drive.recording = startUnannounced(drive);
    drive.recording->write(drive.writeTarget(), command.address(), count, command.data);
}

void closeTrack(Medium& medium, std::uint32_t number)
{
    require(!medium.isOverwritable(), sense::kInvalidFieldInCdb);
    // A track at once is closed as soon as it ends, so on a CD there is never anything left to do.
    if (medium.isCd() && number == kInvisibleTrack)
        return;
    const Track* track = medium.findTrack(static_cast<int>(number));
    require(track != nullptr, sense::kInvalidFieldInCdb);
    if (track->isOpen && !medium.isCd())
        closeDvdTrack(medium.tracks.back());
}

void closeSession(Medium& medium, const WriteParameters& parameters, CloseFunction function)
{
    const bool isPlusR = medium.profile == Profile::DvdPlusR || medium.profile == Profile::DvdPlusRDoubleLayer;
    require(function == CloseFunction::Session || (isPlusR && function == CloseFunction::Finalise),
            sense::kInvalidFieldInCdb);
    if (medium.profile == Profile::DvdRwOverwrite && !medium.isBlank()) {
        medium.tracks.back().isOpen = false;
        return medium.closeSession(0, false);
    }
    require(!medium.isComplete, sense::kCommandSequenceError);
    require(medium.isBlank() || !medium.tracks.back().isOpen, sense::kIncompleteTrackInSession);
    medium.closeSession(parameters.sessionFormat,
                        isPlusR ? function == CloseFunction::Session : parameters.allowsNextSession);
}

void stopBackgroundFormat(Medium& medium, CloseFunction function)
{
    using enum CloseFunction;
    require(function == StopFormat || function == Session || function == StopFormatCompatibly,
            sense::kInvalidFieldInCdb);
    if (medium.backgroundFormat == BackgroundFormat::Running)
        medium.backgroundFormat = BackgroundFormat::Stopped;
}

} // namespace

void write10(DriveState& drive, const Command& command)
{
    write(drive, command, command.field(7, 2));
}

void write12(DriveState& drive, const Command& command)
{
    write(drive, command, command.field(6, 4));
}

void writeStream(DriveState& drive, const Command& command)
{
    require(drive.recording != nullptr, sense::kCommandSequenceError);
    drive.recording->write(drive.writeTarget(), std::nullopt, std::nullopt, command.data);
}

void sendCueSheet(DriveState& drive, const Command& command)
{
    const WriteParameters parameters = drive.writeParameters();
    require(parameters.writeType == WriteType::SessionAtOnce || parameters.writeType == WriteType::AudioMaster,
            sense::kCommandSequenceError);
    drive.recording = startCueSheet(writableCd(drive, true), parameters, command.data);
}

void readLeadLengths(DriveState& /*drive*/, const Command& command)
{
    command.answer(Bytes{0, kTableLeadIn, 0, kTableLeadOut});
}

void sendTrackTable(DriveState& drive, const Command& command)
{
    drive.recording = startTrackTable(writableCd(drive, true), drive.writeParameters(), command.data);
}

void reserveTrack(DriveState& drive, const Command& command)
{
    reserveDvdTrack(drive.writeTarget(), drive.writeParameters(), command.field(5, 4));
}

void synchronizeCache(DriveState& drive, const Command& command)
{
    const WriteParameters parameters = drive.writeParameters();
    const bool hadWork = drive.disc().isCd() ? drive.recording && drive.recording->hasBegun()
                                             : flushDvd(drive.writeTarget(), parameters);
    drive.finishRecording();
    if (!hadWork)
        return;
    if (drive.rehearsal && !drive.rehearsal->hasOpenSession())
        drive.rehearsal.reset();
    drive.stayBusy(command.cdb[1] != 0, sense::kLongWriteInProgress);
}

void closeTrackSession(DriveState& drive, const Command& command)
{
    drive.finishRecording();
    Medium& medium = drive.writeTarget();
    const auto function = static_cast<CloseFunction>(command.cdb[2]);
    if (medium.profile == Profile::DvdPlusRw)
        stopBackgroundFormat(medium, function);
    else if (function == CloseFunction::Track)
        closeTrack(medium, command.field(4, 2));
    else
        closeSession(medium, drive.writeParameters(), function);
    drive.stayBusy(command.cdb[1] != 0, sense::kOperationInProgress);
}

void repairTrack(DriveState& drive, const Command& command)
{
    Medium& medium = drive.disc();
    const Track* track = medium.findTrack(static_cast<int>(command.field(4, 2)));
    require(track != nullptr, sense::kInvalidFieldInCdb);
    if (track->isDamaged) {
        medium.tracks.back().isDamaged = false;
        medium.tracks.back().isOpen = false;
    }
}

} // namespace support::mmc
