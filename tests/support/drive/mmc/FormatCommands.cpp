#include "tests/support/drive/mmc/Commands.h"

#include <algorithm>

namespace support::mmc {
namespace {

constexpr std::uint8_t kLayerBoundaryFormat = 0x20;

enum class FormatType : std::uint8_t
{
    Full = 0x00,
    QuickGrow = 0x13,
    Quick = 0x15,
    PlusRw = 0x26
};

/// One way to format a medium, and the most sectors it can yield.
struct FormatOffer
{
    FormatType type;
    int sectors;
    std::uint32_t parameter;
};

std::vector<FormatOffer> offersFor(const Medium& medium)
{
    const FormatOffer full{FormatType::Full, medium.capacity, kUserBytes};
    const FormatOffer quick{FormatType::Quick, medium.capacity, kSectorsPerEccBlock};
    const int unformatted = medium.capacity - (medium.isBlank() ? 0 : medium.tracks.back().end);
    switch (medium.profile) {
    case Profile::DvdRam:
        return {full};
    case Profile::DvdPlusRw:
        return {{FormatType::PlusRw, medium.capacity, 0}};
    case Profile::DvdRw:
        return {full, quick};
    case Profile::DvdRwOverwrite:
        if (medium.isComplete && unformatted > 0)
            return {full, {FormatType::QuickGrow, unformatted, kSectorsPerEccBlock}, quick};
        return {full, quick};
    default:
        return {};
    }
}

void applyFormat(Medium& medium, FormatType type, int sectors)
{
    if (type == FormatType::QuickGrow)
        medium.tracks.back().end += sectors;
    else
        medium.format(sectors);

    if (medium.profile == Profile::DvdRw)
        medium.profile = Profile::DvdRwOverwrite;
    if (type == FormatType::PlusRw)
        medium.backgroundFormat = BackgroundFormat::Running;
    // The quick formats leave the disc in the intermediate state, in which its track goes on growing.
    if (type == FormatType::Quick || type == FormatType::QuickGrow) {
        medium.tracks.back().isOpen = true;
        medium.sessions.clear();
        medium.isComplete = false;
    }
}

void requireLayerBoundary(const Medium& medium, const Command& command)
{
    require(medium.profile == Profile::DvdPlusRDoubleLayer && command.cdb[7] == kLayerBoundaryFormat,
            sense::kInvalidFieldInCdb);
}

} // namespace

void blank(DriveState& drive, const Command& command)
{
    Medium& medium = drive.disc();
    const bool isDashRw = medium.profile == Profile::DvdRw || medium.profile == Profile::DvdRwOverwrite;
    require(isDashRw || (medium.isCd() && medium.isRewritable()), sense::kIncompatibleMedium);
    const bool isWholeDiscOrMinimal = (command.cdb[1] & 0x07) <= 1;
    require(isWholeDiscOrMinimal, sense::kInvalidFieldInCdb);

    drive.releaseMedium();
    medium.erase();
    if (isDashRw)
        medium.profile = Profile::DvdRw;
    drive.stayBusy((command.cdb[1] & 0x10) != 0, sense::kOperationInProgress);
}

void formatUnit(DriveState& drive, const Command& command)
{
    constexpr std::uint8_t kWithParameterList = 0x11;
    const ByteView list = command.data;
    require(command.cdb[1] == kWithParameterList, sense::kInvalidFieldInCdb);
    require(list.size() == 12 && readField(list, 2, 2) == 8, sense::kParameterListLengthError);

    const std::vector<FormatOffer> offers = offersFor(drive.disc());
    require(!offers.empty(), sense::kIncompatibleMedium);
    const auto offer = std::ranges::find(offers, static_cast<FormatType>(list[8] >> 2), &FormatOffer::type);
    const std::int64_t sectors = readField(list, 4, 4);
    require(offer != offers.end() && sectors <= offer->sectors && sectors % kSectorsPerEccBlock == 0 &&
                readField(list, 9, 3) == offer->parameter,
            sense::kInvalidFieldInParameters);

    drive.releaseMedium();
    applyFormat(drive.disc(), offer->type, static_cast<int>(sectors));
    drive.backgroundPollsLeft = drive.model.busyPolls;
    drive.stayBusy((list[1] & 0x02) != 0, sense::kFormatInProgress);
}

void readFormatCapacities(DriveState& drive, const Command& command)
{
    constexpr int kUnformatted = 1;
    constexpr int kFormatted = 2;
    Bytes reply(4);
    const auto add = [&reply](int sectors, int kind, std::uint32_t parameter) {
        Bytes descriptor(8);
        writeField(descriptor, 0, 4, sectors);
        writeField(descriptor, 4, 1, kind);
        writeField(descriptor, 5, 3, parameter);
        append(reply, descriptor);
    };

    const Medium& medium = drive.disc();
    if (medium.isBlank())
        add(medium.capacity, kUnformatted, kUserBytes);
    else
        add(medium.tracks.back().end, kFormatted, kUserBytes);
    for (const FormatOffer& offer : offersFor(medium))
        add(offer.sectors, static_cast<int>(offer.type) << 2, offer.parameter);
    writeField(reply, 3, 1, std::ssize(reply) - 4);
    command.answer(reply);
}

void readDiscStructure(DriveState& drive, const Command& command)
{
    const Medium& medium = drive.disc();
    requireLayerBoundary(medium, command);
    Bytes reply(12);
    reply[1] = 10;
    reply[4] = medium.layerBreak || !medium.isBlank() ? 0x80 : 0;
    writeField(reply, 8, 4, medium.layerBreak.value_or(medium.capacity / 2));
    command.answer(reply);
}

void sendDiscStructure(DriveState& drive, const Command& command)
{
    Medium& medium = drive.disc();
    requireLayerBoundary(medium, command);
    require(command.data.size() == 12, sense::kParameterListLengthError);
    require(!medium.layerBreak && medium.isBlank(), sense::kCommandSequenceError);

    const std::int64_t sectors = readField(command.data, 8, 4);
    require(sectors > 0 && sectors <= medium.capacity / 2 && sectors % kSectorsPerEccBlock == 0,
            sense::kInvalidFieldInParameters);
    medium.layerBreak = static_cast<int>(sectors);
    medium.capacity = static_cast<int>(2 * sectors);
}

} // namespace support::mmc
