#include "tests/support/drive/SimulatedChanger.h"

#include <utility>

namespace support {
namespace {

constexpr std::uint8_t kMediumChanger = 8;
constexpr std::uint32_t kSlotType = 2;
constexpr std::uint32_t kImportExportType = 3;
constexpr std::uint32_t kDriveType = 4;

std::uint32_t typeOf(std::uint32_t element)
{
    return element >> 8;
}

std::size_t indexOf(std::uint32_t element)
{
    return element & 0xFF;
}

} // namespace

void SimulatedChanger::serve(const Command& command)
{
    switch (command.opcode()) {
    case op::kInquiry:
        return command.answer(inquiryData(kMediumChanger, "EXAMPLE", "Changer", "1.00"));
    case op::kInitializeElementStatus:
        return exceptions.clear();
    case op::kPositionToElement:
        pickerPosition = command.field(4, 2);
        return;
    case op::kMoveMedium:
        return move(command.field(4, 2), command.field(6, 2));
    case op::kReadElementStatus:
        return command.answer(elementStatus(command.field(2, 2)));
    default:
        throw Refusal{sense::kInvalidOpcode};
    }
}

SimulatedDrive* SimulatedChanger::driveAt(std::uint32_t element) const
{
    return typeOf(element) == kDriveType && indexOf(element) < drives.size() ? drives[indexOf(element)] : nullptr;
}

std::optional<Medium>& SimulatedChanger::slotAt(std::uint32_t element)
{
    auto& places = typeOf(element) == kSlotType ? slots : importExportSlots;
    require((typeOf(element) == kSlotType || typeOf(element) == kImportExportType) && indexOf(element) < places.size(),
            sense::kInvalidElementAddress);
    return places[indexOf(element)];
}

bool SimulatedChanger::isFull(std::uint32_t element)
{
    const SimulatedDrive* drive = driveAt(element);
    return drive != nullptr ? drive->hasMedium() : slotAt(element).has_value();
}

void SimulatedChanger::move(std::uint32_t source, std::uint32_t destination)
{
    require(isFull(source), sense::kSourceEmpty);
    require(!isFull(destination), sense::kDestinationFull);

    SimulatedDrive* from = driveAt(source);
    std::optional<Medium> disc = from != nullptr ? from->remove() : std::exchange(slotAt(source), std::nullopt);
    if (SimulatedDrive* to = driveAt(destination))
        to->insert(std::move(disc).value());
    else
        slotAt(destination) = std::move(disc);
    pickerPosition = destination;
}

/// The data header, a page header and one descriptor.
Bytes SimulatedChanger::elementStatus(std::uint32_t element)
{
    Bytes reply = fromHex("00 00 00 01 00 00 00 14  00 00 00 0C 00 00 00 0C  00 00 00 00 00 00 00 00 00 00 00 00");
    writeField(reply, 0, 2, element);
    writeField(reply, 8, 1, typeOf(element));
    writeField(reply, 16, 2, element);
    writeField(reply, 18, 1, (isFull(element) ? 0x01 : 0) | (exceptions.contains(element) ? 0x04 : 0));
    return reply;
}

} // namespace support
