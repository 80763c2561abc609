#include "tests/support/drive/mmc/Commands.h"

#include <algorithm>

namespace support::mmc {
namespace {

struct Feature
{
    std::uint16_t code;
    bool needsRecorder;
    std::string_view data;
};

constexpr Feature kFeatures[] = {
    {0x0001, false, "00 00 00 01"},             // core
    {0x0003, false, "29 00 00 00"},             // removable medium
    {0x0010, false, "00 00 08 00 00 01 01 00"}, // random readable
    {0x001E, false, "01 00 00 00"},             // CD read
    {0x001F, false, ""},                        // DVD read
    {0x002A, true, "01 00 00 00"},              // DVD+RW
    {0x002B, true, "01 00 00 00"},              // DVD+R
    {0x002D, true, "46 00 3F 0F"},              // CD track at once
    {0x002E, true, "7F 00 0D 00"},              // CD mastering
    {0x002F, true, "46 00 00 00"},              // DVD-R and DVD-RW write
};

/// Puts the count of the bytes that follow it into the four-byte length field that `reply` begins with.
void answerWithLength(const Command& command, Bytes reply)
{
    writeField(reply, 0, 4, std::ssize(reply) - 4);
    command.answer(reply);
}

} // namespace

void testUnitReady(DriveState& /*drive*/, const Command& /*command*/)
{
    // Readiness is all there is to it, and that has been checked.
}

void rezero(DriveState& drive, const Command& /*command*/)
{
    drive.position = 0;
}

// A failed command's sense travels with the command, so only a background operation is left to report.
void requestSense(DriveState& drive, const Command& command)
{
    if (drive.busyPollsLeft == 0) {
        command.answer(Sense{}.data());
        return;
    }
    Bytes reply = drive.busySense.data();
    reply[15] = 0x80;
    writeField(reply, 16, 2, 0x10000 / (drive.busyPollsLeft + 1));
    --drive.busyPollsLeft;
    command.answer(reply);
}

void inquiry(DriveState& drive, const Command& command)
{
    const DriveModel& model = drive.model;
    command.answer(inquiryData(model.deviceType, model.vendor, model.product, model.revision));
}

void startStopUnit(DriveState& drive, const Command& command)
{
    const bool movesTray = (command.cdb[4] & 0x02) != 0;
    const bool starts = (command.cdb[4] & 0x01) != 0;
    if (!movesTray) {
        drive.audioStatus = AudioStatus::None;
    } else if (starts) {
        drive.hasMediumChanged |= drive.isTrayOpen;
        drive.isTrayOpen = false;
    } else {
        require(!drive.isLocked, sense::kRemovalPrevented);
        drive.releaseMedium();
        drive.isTrayOpen = true;
    }
}

void preventAllowRemoval(DriveState& drive, const Command& command)
{
    drive.isLocked = command.cdb[4] != 0;
}

void getConfiguration(DriveState& drive, const Command& command)
{
    Bytes reply(8);
    if (drive.isLoaded())
        writeField(reply, 6, 2, static_cast<int>(drive.disc().profile));
    for (const Feature& feature : kFeatures) {
        if (feature.code < command.field(2, 2) || (feature.needsRecorder && !drive.model.isRecorder()))
            continue;
        const Bytes data = fromHex(feature.data);
        Bytes descriptor = {0, 0, 0x01, static_cast<std::uint8_t>(data.size())};
        writeField(descriptor, 0, 2, feature.code);
        append(reply, descriptor);
        append(reply, data);
    }
    answerWithLength(command, reply);
}

void getPerformance(DriveState& drive, const Command& command)
{
    constexpr std::uint8_t kNominalPerformance = 0;
    constexpr std::uint8_t kWriteSpeeds = 3;
    constexpr std::size_t kDescriptorSize = 16;
    const std::uint8_t type = command.cdb[10];
    require(type == kNominalPerformance || (type == kWriteSpeeds && drive.model.isRecorder()),
            sense::kInvalidFieldInCdb);

    const int lastAddress = drive.disc().capacity - 1;
    std::vector<std::uint32_t> speeds = drive.speeds();
    std::ranges::reverse(speeds);
    Bytes reply(8);
    for (const std::uint32_t speed : std::span(speeds).first(type == kWriteSpeeds ? speeds.size() : 1)) {
        Bytes descriptor(kDescriptorSize);
        writeField(descriptor, 4, 4, type == kWriteSpeeds ? std::int64_t{lastAddress} : speeds.back());
        writeField(descriptor, 8, 4, type == kWriteSpeeds ? speeds.front() : std::int64_t{lastAddress});
        writeField(descriptor, 12, 4, speed);
        append(reply, descriptor);
    }
    reply.resize(std::min(reply.size(), 8 + kDescriptorSize * command.field(8, 2)));
    require(reply.size() <= command.data.size(), sense::kDataPhaseError);
    answerWithLength(command, reply);
}

void setCdSpeed(DriveState& drive, const Command& command)
{
    drive.readSpeedLimit = command.field(2, 2);
    drive.writeSpeedLimit = command.field(4, 2);
}

void setStreaming(DriveState& drive, const Command& command)
{
    require(command.data.size() == 28, sense::kParameterListLengthError);
    const auto rate = [&command](std::size_t offset) {
        const std::uint32_t milliseconds = readField(command.data, offset + 4, 4);
        require(milliseconds > 0, sense::kInvalidFieldInParameters);
        return static_cast<std::uint32_t>(std::uint64_t{readField(command.data, offset, 4)} * 1000 / milliseconds);
    };
    drive.readSpeedLimit = rate(12);
    drive.writeSpeedLimit = rate(20);
}

// Sectors reach the medium at once, so the buffer is always empty.
void readBufferCapacity(DriveState& /*drive*/, const Command& command)
{
    command.answer(fromHex("00 0A 00 00  00 20 00 00  00 20 00 00"));
}

} // namespace support::mmc
