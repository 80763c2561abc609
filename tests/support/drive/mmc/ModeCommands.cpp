#include "tests/support/drive/mmc/Commands.h"

#include <algorithm>

namespace support::mmc {
namespace {

constexpr std::uint8_t kErrorRecoveryPage = 0x01;
constexpr std::uint8_t kCapabilitiesPage = 0x2A;
constexpr std::uint8_t kUnderrunPage = 0x30;
constexpr std::size_t kDescriptorSize = 8;

enum class PageControl
{
    Current,
    Changeable,
    Default,
    Saved
};

/// A page that begins with `start` and is zero from there to the length it gives.
Bytes page(std::string_view start)
{
    Bytes bytes = fromHex(start);
    bytes.resize(bytes[1] + 2U);
    return bytes;
}

Bytes capabilities(const DriveState& drive)
{
    Bytes bytes = page("2A 1E 1F 00 71 63 29 03");
    writeField(bytes, 8, 2, drive.speeds().back());
    writeField(bytes, 12, 2, 2048);
    writeField(bytes, 14, 2, drive.speedWithin(drive.readSpeedLimit));
    if (drive.model.isRecorder()) {
        bytes[2] = 0x3F;
        bytes[3] = 0x37;
        writeField(bytes, 18, 2, drive.speeds().back());
        writeField(bytes, 20, 2, drive.speedWithin(drive.writeSpeedLimit));
    }
    return bytes;
}

Bytes sensePage(const DriveState& drive, std::uint8_t code, PageControl control)
{
    require(control != PageControl::Saved, sense::kInvalidFieldInCdb);
    if (code == kCapabilitiesPage)
        return capabilities(drive);
    require(drive.pages.contains(code), sense::kInvalidFieldInCdb);

    Bytes bytes = control == PageControl::Default ? defaultPages(drive.model).at(code) : drive.pages.at(code);
    if (control == PageControl::Changeable)
        std::fill(bytes.begin() + 2, bytes.end(), 0xFF);
    return bytes;
}

void checkWriteParameters(const DriveModel& model, const WriteParameters& wanted)
{
    const bool hasSubchannel = wanted.blockSize() > kSectorBytes;
    const bool isOpenSessionAtOnce = wanted.writeType == WriteType::SessionAtOnce && wanted.allowsNextSession;
    require(model.writeTypes.contains(wanted.writeType) && wanted.blockSize() > 0 &&
                (!hasSubchannel || model.rawBlockTypes.contains(wanted.blockType)) &&
                (wanted.writeType != WriteType::Raw || hasSubchannel) &&
                (!wanted.isUnderrunProtected || model.hasUnderrunProtection) &&
                (!isOpenSessionAtOnce || model.leavesSessionAtOnceOpen),
            sense::kInvalidFieldInParameters);
}

void selectPage(DriveState& drive, ByteView bytes)
{
    require(bytes.size() >= 2 && bytes.size() == bytes[1] + 2U, sense::kParameterListLengthError);
    const auto current = drive.pages.find(bytes[0]);
    require(current != drive.pages.end() && current->second.size() == bytes.size(), sense::kInvalidFieldInParameters);

    if (current->first == kWriteParametersPage) {
        const WriteParameters wanted(bytes);
        checkWriteParameters(drive.model, wanted);
        require(!drive.recording || !drive.recording->hasBegun(), sense::kCommandSequenceError);
        drive.recording.reset();
        if (!wanted.isTestWrite)
            drive.rehearsal.reset();
    }
    current->second.assign(bytes.begin(), bytes.end());
}

/// The ten-byte commands have fields of two bytes where the six-byte ones have one, and a header twice as long.
struct HeaderForm
{
    explicit HeaderForm(const Command& command)
        : width(command.opcode() == op::kModeSense10 || command.opcode() == op::kModeSelect10 ? 2 : 1), size(4 * width)
    {}

    std::size_t width;
    std::size_t size;
};

} // namespace

std::map<std::uint8_t, Bytes> defaultPages(const DriveModel& model)
{
    std::map<std::uint8_t, Bytes> pages = {{kErrorRecoveryPage, page("01 0A 00 05")}};
    if (model.isRecorder())
        pages[kWriteParametersPage] = page("05 32 01 04 08 00 00 00 00 00 00 00 00 00 00 96");
    if (model.hasUnderrunPage)
        pages[kUnderrunPage] = page("30 0E 01 00 00 00");
    return pages;
}

void modeSense(DriveState& drive, const Command& command)
{
    const HeaderForm header(command);
    Bytes reply(header.size);
    const bool omitsDescriptor = (command.cdb[1] & 0x08) != 0;
    if (drive.model.hasBlockDescriptor && !omitsDescriptor) {
        reply.back() = kDescriptorSize;
        Bytes descriptor(kDescriptorSize);
        descriptor[0] = drive.density;
        writeField(descriptor, 5, 3, drive.blockLength);
        append(reply, descriptor);
    }
    append(reply, sensePage(drive, command.cdb[2] & 0x3F, static_cast<PageControl>(command.cdb[2] >> 6)));
    writeField(reply, 0, header.width, static_cast<int>(reply.size() - header.width));
    command.answer(reply);
}

void modeSelect(DriveState& drive, const Command& command)
{
    const HeaderForm header(command);
    const ByteView list = command.data;
    require(command.cdb[1] != 0, sense::kInvalidFieldInCdb);
    require(list.size() >= header.size, sense::kParameterListLengthError);

    const std::size_t descriptorSize = readField(list, header.size - header.width, header.width);
    require(readField(list, 0, header.width) == 0, sense::kInvalidFieldInParameters);
    require(descriptorSize == 0 || (descriptorSize == kDescriptorSize && drive.model.hasBlockDescriptor),
            sense::kInvalidFieldInParameters);
    require(list.size() >= header.size + descriptorSize, sense::kParameterListLengthError);

    if (const ByteView bytes = list.subspan(header.size + descriptorSize); !bytes.empty())
        selectPage(drive, bytes);
    if (descriptorSize > 0) {
        drive.density = list[header.size];
        drive.blockLength = readField(list, header.size + 5, 3);
    }
}

} // namespace support::mmc
