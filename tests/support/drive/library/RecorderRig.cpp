#include "tests/support/drive/library/RecorderRig.h"

namespace support {

using namespace drive;

Medium quickBlank(Profile profile)
{
    Medium medium = blankMedium(profile);
    if (medium.isCd())
        medium.leadInStart = -450;
    return medium;
}

DriveModel vendorCommandModel()
{
    DriveModel model = recorderModel();
    model.hasVendorCommands = true;
    return model;
}

RecorderRig::RecorderRig(std::optional<Medium> medium, const RegistryValues& values, const DriveModel& model,
                         std::uint32_t initFlags)
    : drive(model, std::move(medium)), port(model.vendor, model.product, model.revision, model.deviceType)
{
    drive.stopLogging();
    port.otherwise([this](const Command& command) {
        if (const auto failure = drive.execute(command))
            throw Refusal{*failure};
    });
    bus.attach(port);

    library.start({.Flags = initFlags});
    if (!values.empty()) {
        storeInDatabase(kRecorderKey, values);
        library.start({.Flags = initFlags});
    }
    recorder = library.device<ICDRDevice>();
    layout();
    caps();
    port.clearLog();
}

TDiscLayout RecorderRig::layout(std::uint32_t flags) const
{
    TDiscLayout found{};
    recorder->ReadDiscLayout(&found, flags);
    return found;
}

TTrackEntry RecorderRig::track(int number) const
{
    TTrackEntry entry{};
    recorder->GetTrackInfo(static_cast<std::uint8_t>(number), &entry, 0);
    return entry;
}

TDriverCaps RecorderRig::caps() const
{
    TDriverCaps found{};
    recorder->GetDriverInfo(&found);
    return found;
}

WriteRoutines RecorderRig::prepare(const CueSheet& sheet, WriteMode mode, bool isTest)
{
    recorder->SetCueSheet(&sheet.record);
    recorder->SetWriteMode(kMaximumSpeed, isTest, mode, 0);
    port.clearLog();
    return WriteRoutines(*recorder);
}

std::vector<std::string> RecorderRig::cdbs(std::uint8_t opcode) const
{
    std::vector<std::string> texts;
    for (const LoggedCommand& command : port.log(opcode))
        texts.push_back(toHex(command.cdb));
    return texts;
}

Bytes RecorderRig::lastWriteParameters() const
{
    const std::vector<LoggedCommand> selects = port.log(op::kModeSelect10);
    const Bytes& list = selects.at(selects.size() - 1).data;
    return {list.begin() + 8 + list.at(7), list.end()};
}

std::string toHex(ByteView bytes)
{
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string text;
    for (const std::uint8_t byte : bytes)
        text += {' ', kDigits[byte >> 4], kDigits[byte & 0x0F]};
    return text.erase(0, 1);
}

std::string toHex(ByteView bytes, std::size_t offset, std::size_t count)
{
    return offset + count <= bytes.size() ? toHex(bytes.subspan(offset, count)) : "too short";
}

} // namespace support
