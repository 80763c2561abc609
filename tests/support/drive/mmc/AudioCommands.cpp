#include "tests/support/drive/mmc/Commands.h"

namespace support::mmc {
namespace {

enum class SubchannelFormat : std::uint8_t
{
    Position = 1,
    Catalogue = 2,
    Isrc = 3
};

/// Play starts and then stays where it is: the simulation has no clock.
void play(DriveState& drive, int start, std::int64_t length)
{
    const Track* track = drive.disc().trackAt(start);
    require(track != nullptr && length >= 0 && start + length <= drive.disc().tracks.back().end,
            sense::kAddressOutOfRange);
    require(track->type == SectorType::Audio, sense::kIllegalModeForTrack);
    drive.position = start;
    drive.audioStatus = AudioStatus::Playing;
}

Bytes position(DriveState& drive, bool asTime)
{
    const Bytes q = qChannelOf(drive.disc().subchannelAt(drive.position));
    const int index = fromBcd(q[2]);
    const int distance = addressOfBcd(ByteView(q).subspan(3)) + kStandardPause;

    Bytes data(12);
    data[1] = static_cast<std::uint8_t>(q[0] << 4 | q[0] >> 4);
    writeField(data, 2, 1, fromBcd(q[1]));
    writeField(data, 3, 1, index);
    if (asTime) {
        writeField(data, 5, 3, readField(timeOf(drive.position), 0, 3));
        writeField(data, 9, 3, readField(timeOf(distance - kStandardPause), 0, 3));
    } else {
        writeField(data, 4, 4, drive.position);
        writeField(data, 8, 4, index == 0 ? -distance : distance);
    }
    return data;
}

/// A catalogue number or an ISRC behind its valid bit.
Bytes code(const std::string& text)
{
    Bytes data(20);
    data[4] = text.empty() ? 0 : 0x80;
    writeText(data, 5, text);
    return data;
}

Bytes subchannelData(DriveState& drive, const Command& command)
{
    switch (static_cast<SubchannelFormat>(command.cdb[3])) {
    case SubchannelFormat::Position:
        return position(drive, command.cdb[1] != 0);
    case SubchannelFormat::Catalogue:
        return code(drive.disc().catalogue);
    case SubchannelFormat::Isrc:
        if (const Track* track = drive.disc().findTrack(command.cdb[6]))
            return code(track->isrc);
        break;
    }
    throw Refusal{sense::kInvalidFieldInCdb};
}

} // namespace

void seek(DriveState& drive, const Command& command)
{
    const int lba = command.address();
    require(drive.disc().trackAt(lba) != nullptr && (lba >= 0 || drive.model.readsFirstPause),
            sense::kAddressOutOfRange);
    drive.position = lba;
    drive.audioStatus = AudioStatus::None;
}

void playAudio10(DriveState& drive, const Command& command)
{
    play(drive, command.address(), command.field(7, 2));
}

void playAudio12(DriveState& drive, const Command& command)
{
    play(drive, command.address(), command.field(6, 4));
}

void playAudioMsf(DriveState& drive, const Command& command)
{
    const int start = addressOf(command.cdb.subspan(3));
    play(drive, start, addressOf(command.cdb.subspan(6)) - start);
}

void pauseResume(DriveState& drive, const Command& command)
{
    require(drive.audioStatus != AudioStatus::None, sense::kCommandSequenceError);
    drive.audioStatus = command.cdb[8] != 0 ? AudioStatus::Playing : AudioStatus::Paused;
}

void readSubchannel(DriveState& drive, const Command& command)
{
    require(drive.disc().isCd(), sense::kIncompatibleMedium);
    Bytes reply = {0, static_cast<std::uint8_t>(drive.audioStatus), 0, 0};
    if (command.cdb[2] != 0) {
        append(reply, subchannelData(drive, command));
        writeField(reply, 2, 2, std::ssize(reply) - 4);
        reply[4] = command.cdb[3];
    }
    command.answer(reply);
}

} // namespace support::mmc
