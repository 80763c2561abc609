#include "tests/support/drive/SimulatedDrive.h"

#include "tests/support/drive/mmc/Commands.h"

#include <algorithm>
#include <utility>

namespace support {
namespace {

using namespace mmc;

/// Enough for any parameter list; sectors are found on the medium instead.
constexpr std::size_t kLoggedDataLimit = 4096;

/// What a command asks of the drive before it runs.
enum Needs : unsigned
{
    kNothing = 0,
    kMedium = 1,
    kRecorder = 2,
    kVendor = 4,
    kWriting = kMedium | kRecorder
};

/// How data moves. Without a `width` the CDB holds no byte count, and the command checks the length itself.
struct Transfer
{
    Direction direction = Direction::None;
    std::size_t offset = 0;
    std::size_t width = 0;
};

constexpr Transfer kNoData{};

constexpr Transfer in(std::size_t offset = 0, std::size_t width = 0)
{
    return {Direction::In, offset, width};
}

constexpr Transfer out(std::size_t offset = 0, std::size_t width = 0)
{
    return {Direction::Out, offset, width};
}

struct Definition
{
    std::uint8_t opcode;
    /// The bits that may be set in each byte behind the operation code.
    std::string_view usage;
    Transfer transfer;
    unsigned needs;
    Handler* handler;
};

// clang-format off
constexpr Definition kCommands[] = {
    {op::kTestUnitReady,        "00 00 00 00 00",                   kNoData,   kMedium,            testUnitReady},
    {op::kRezero,               "00 00 00 00 00",                   kNoData,   kMedium,            rezero},
    {op::kRequestSense,         "00 00 00 FF 00",                   in(4, 1),  kNothing,           requestSense},
    {op::kFormatUnit,           "1F 00 00 00 00",                   out(),     kWriting,           formatUnit},
    {op::kRead6,                "1F FF FF FF 00",                   in(),      kMedium,            read6},
    {op::kInquiry,              "00 00 00 FF 00",                   in(4, 1),  kNothing,           inquiry},
    {op::kModeSelect6,          "10 00 00 FF 00",                   out(4, 1), kNothing,           modeSelect},
    {op::kModeSense6,           "08 FF 00 FF 00",                   in(4, 1),  kNothing,           modeSense},
    {op::kStartStopUnit,        "01 00 00 03 00",                   kNoData,   kNothing,           startStopUnit},
    {op::kPreventAllowRemoval,  "00 00 00 01 00",                   kNoData,   kNothing,           preventAllowRemoval},
    {op::kReadFormatCapacities, "00 00 00 00 00 00 FF FF 00",       in(7, 2),  kMedium,            readFormatCapacities},
    {op::kReadCapacity,         "00 00 00 00 00 00 00 00 00",       in(),      kMedium,            readCapacity},
    {op::kRead10,               "08 FF FF FF FF 00 FF FF 00",       in(),      kMedium,            read10},
    {op::kWrite10,              "08 FF FF FF FF 00 FF FF 00",       out(),     kWriting,           write10},
    {op::kSeek,                 "00 FF FF FF FF 00 00 00 00",       kNoData,   kMedium,            seek},
    {op::kSynchronizeCache,     "02 FF FF FF FF 00 FF FF 00",       kNoData,   kWriting,           synchronizeCache},
    {op::kReadSubchannel,       "02 40 FF 00 00 FF FF FF 00",       in(7, 2),  kMedium,            readSubchannel},
    {op::kReadToc,              "02 0F 00 00 00 FF FF FF C0",       in(7, 2),  kMedium,            readToc},
    {op::kReadHeader,           "00 FF FF FF FF 00 FF FF 00",       in(7, 2),  kMedium,            readHeader},
    {op::kPlayAudio10,          "00 FF FF FF FF 00 FF FF 00",       kNoData,   kMedium,            playAudio10},
    {op::kGetConfiguration,     "00 FF FF 00 00 00 FF FF 00",       in(7, 2),  kNothing,           getConfiguration},
    {op::kPlayAudioMsf,         "00 00 FF FF FF FF FF FF 00",       kNoData,   kMedium,            playAudioMsf},
    {op::kPauseResume,          "00 00 00 00 00 00 00 01 00",       kNoData,   kMedium,            pauseResume},
    {op::kReadDiscInformation,  "00 00 00 00 00 00 FF FF 00",       in(7, 2),  kMedium,            readDiscInformation},
    {op::kReadTrackInformation, "01 FF FF FF FF 00 FF FF 00",       in(7, 2),  kMedium,            readTrackInformation},
    {op::kReserveTrack,         "00 00 00 00 FF FF FF FF 00",       kNoData,   kWriting,           reserveTrack},
    {op::kModeSelect10,         "10 00 00 00 00 00 FF FF 00",       out(7, 2), kNothing,           modeSelect},
    {op::kRepairTrack,          "01 00 00 FF FF 00 00 00 00",       kNoData,   kWriting,           repairTrack},
    {op::kModeSense10,          "08 FF 00 00 00 00 FF FF 00",       in(7, 2),  kNothing,           modeSense},
    {op::kCloseTrackSession,    "01 07 00 FF FF 00 00 00 00",       kNoData,   kWriting,           closeTrackSession},
    {op::kReadBufferCapacity,   "00 00 00 00 00 00 FF FF 00",       in(7, 2),  kRecorder,          readBufferCapacity},
    {op::kSendCueSheet,         "00 00 00 00 00 FF FF FF 00",       out(6, 3), kWriting,           sendCueSheet},
    {op::kBlank,                "17 FF FF FF FF 00 00 00 00 00 00", kNoData,   kWriting,           blank},
    {op::kPlayAudio12,          "00 FF FF FF FF FF FF FF FF 00 00", kNoData,   kMedium,            playAudio12},
    {op::kWrite12,              "08 FF FF FF FF FF FF FF FF 80 00", out(),     kWriting,           write12},
    {op::kGetPerformance,       "1F FF FF FF FF 00 00 FF FF FF 00", in(),      kMedium,            getPerformance},
    {op::kReadDiscStructure,    "00 FF FF FF FF FF FF FF FF 00 00", in(8, 2),  kMedium,            readDiscStructure},
    {op::kSetStreaming,         "00 00 00 00 00 00 00 00 FF FF 00", out(9, 2), kMedium,            setStreaming},
    {op::kSetCdSpeed,           "03 FF FF FF FF 00 00 00 00 00 00", kNoData,   kNothing,           setCdSpeed},
    {op::kReadCd,               "00 FF FF FF FF FF FF FF F8 07 00", in(),      kMedium,            readCd},
    {op::kSendDiscStructure,    "00 00 00 00 00 00 FF FF FF 00 00", out(8, 2), kWriting,           sendDiscStructure},
    {op::kReadAudioD4,          "00 FF FF FF FF FF FF FF FF 00 00", in(),      kMedium | kVendor,  readAudioD4},
    {op::kReadAudioD8,          "00 FF FF FF FF FF FF FF FF 03 00", in(),      kMedium | kVendor,  readAudioD8},
    {op::kWriteStream,          "00 00 00 00 00 FF FF FF FF 00 00", out(6, 4), kWriting | kVendor, writeStream},
    {op::kSendTrackTable,       "00 00 00 00 00 0F FF FF 00",       out(7, 2), kWriting | kVendor, sendTrackTable},
    {op::kReadLeadLengths,      "00 00 00 00 00 00 00 FF 00",       in(8, 1),  kWriting | kVendor, readLeadLengths},
};
// clang-format on

const Definition& lookUp(const DriveModel& model, std::uint8_t opcode)
{
    const auto* found = std::ranges::find(kCommands, opcode, &Definition::opcode);
    require(found != std::end(kCommands) && !model.missingCommands.contains(opcode) &&
                ((found->needs & kRecorder) == 0 || model.isRecorder()) &&
                ((found->needs & kVendor) == 0 || model.hasVendorCommands),
            sense::kInvalidOpcode);
    return *found;
}

/// A CDB may be longer than its command if the rest is zero, as every ATAPI packet is.
void checkCdb(const Definition& definition, const Command& command)
{
    const ByteView fields = command.cdb.subspan(1);
    Bytes usage = fromHex(definition.usage);
    require(fields.size() >= usage.size(), sense::kInvalidFieldInCdb);
    usage.resize(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i)
        require((fields[i] & ~usage[i]) == 0, sense::kInvalidFieldInCdb);
}

void checkTransfer(const Transfer& transfer, const Command& command)
{
    require(command.data.empty() || command.direction == transfer.direction, sense::kDataPhaseError);
    if (transfer.width > 0 || transfer.direction == Direction::None)
        require(command.data.size() == command.field(transfer.offset, transfer.width), sense::kDataPhaseError);
}

void checkReady(DriveState& drive)
{
    require(drive.isLoaded(), sense::kMediumNotPresent);
    require(!std::exchange(drive.hasMediumChanged, false), sense::kMediumMayHaveChanged);
    if (drive.busyPollsLeft > 0) {
        --drive.busyPollsLeft;
        throw Refusal{drive.busySense};
    }
}

} // namespace

SimulatedDrive::SimulatedDrive(DriveModel model, std::optional<Medium> medium)
    : Target(kLoggedDataLimit), drive(std::move(model), std::move(medium))
{}

void SimulatedDrive::insert(Medium medium)
{
    drive.releaseMedium();
    drive.medium = std::move(medium);
    drive.isTrayOpen = false;
    drive.hasMediumChanged = true;
}

std::optional<Medium> SimulatedDrive::remove()
{
    drive.releaseMedium();
    return std::exchange(drive.medium, std::nullopt);
}

void SimulatedDrive::serve(const Command& command)
{
    const Definition& definition = lookUp(drive.model, command.opcode());
    checkCdb(definition, command);
    checkTransfer(definition.transfer, command);
    if ((definition.needs & kMedium) != 0)
        checkReady(drive);
    definition.handler(drive, command);
}

} // namespace support
