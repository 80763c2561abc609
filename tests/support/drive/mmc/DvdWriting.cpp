#include "tests/support/drive/mmc/DvdWriting.h"

#include <algorithm>

namespace support::mmc {
namespace {

std::int64_t wholeEccBlocks(std::int64_t sectors)
{
    return (sectors + kSectorsPerEccBlock - 1) / kSectorsPerEccBlock * kSectorsPerEccBlock;
}

/// Only the sequential dash formats look at the write parameters.
bool usesWriteParameters(const Medium& medium)
{
    return medium.profile == Profile::DvdR || medium.profile == Profile::DvdRw;
}

bool isDiscAtOnce(const Medium& medium, const WriteParameters& parameters)
{
    return usesWriteParameters(medium) && parameters.writeType == WriteType::SessionAtOnce;
}

void checkSequentialWriting(const Medium& medium, const WriteParameters& parameters)
{
    require(!medium.isComplete, sense::kCannotWriteMedium);
    require(!usesWriteParameters(medium) || parameters.writeType == WriteType::Incremental ||
                isDiscAtOnce(medium, parameters),
            sense::kIllegalModeForTrack);
}

Track* openTrack(Medium& medium)
{
    return !medium.isBlank() && medium.tracks.back().isOpen ? &medium.tracks.back() : nullptr;
}

/// Any address within the formatted area will do. A quickly formatted DVD-RW also grows at its end.
void claimFormatted(Medium& medium, int lba, std::int64_t end)
{
    require(!medium.isBlank(), sense::kMediumNotFormatted);
    Track& track = medium.tracks.back();
    require(lba >= 0 && end <= (track.isOpen ? medium.capacity : track.end), sense::kAddressOutOfRange);
    if (medium.profile == Profile::DvdRwOverwrite) {
        require(lba <= track.end && lba % kSectorsPerEccBlock == 0 && end % kSectorsPerEccBlock == 0,
                sense::kInvalidAddressForWrite);
    }
    track.end = std::max(track.end, static_cast<int>(end));
}

void claimSequential(Medium& medium, const WriteParameters& parameters, int lba, std::int64_t end)
{
    checkSequentialWriting(medium, parameters);
    Track* track = openTrack(medium);
    require(track != nullptr || !isDiscAtOnce(medium, parameters), sense::kCommandSequenceError);
    require(lba == (track != nullptr ? track->end : medium.nextTrackStart()), sense::kInvalidAddressForWrite);
    require(end <= (track != nullptr ? track->reservedEnd.value_or(medium.capacity) : medium.capacity),
            sense::kAddressOutOfRange);

    if (track == nullptr)
        track = &medium.addTrack({.pauseStart = lba, .start = lba, .isOpen = true});
    track->end = static_cast<int>(end);
    track->isOpen = track->end != track->reservedEnd;
}

} // namespace

void writeDvd(Medium& medium, const WriteParameters& parameters, int lba, std::uint32_t count, ByteView data)
{
    require(medium.profile != Profile::DvdRom, sense::kCannotWriteMedium);
    require(data.size() == std::uint64_t{count} * kUserBytes, sense::kDataPhaseError);
    if (count == 0)
        return;

    const std::int64_t end = std::int64_t{lba} + count;
    if (medium.isOverwritable())
        claimFormatted(medium, lba, end);
    else
        claimSequential(medium, parameters, lba, end);

    for (; !data.empty(); data = data.subspan(kUserBytes))
        medium.frames[lba++] = {SectorType::Mode1, Bytes(data.begin(), data.begin() + kUserBytes)};
}

void reserveDvdTrack(Medium& medium, const WriteParameters& parameters, std::uint32_t size)
{
    require(!medium.isCd() && !medium.isOverwritable(), sense::kIncompatibleMedium);
    checkSequentialWriting(medium, parameters);
    require(openTrack(medium) == nullptr && (medium.isBlank() || !isDiscAtOnce(medium, parameters)),
            sense::kCommandSequenceError);

    const int start = medium.nextTrackStart();
    const std::int64_t end = start + wholeEccBlocks(size);
    require(size > 0 && end <= medium.capacity, sense::kInvalidFieldInCdb);
    medium.addTrack(
        {.pauseStart = start, .start = start, .end = start, .isOpen = true, .reservedEnd = static_cast<int>(end)});
}

bool flushDvd(Medium& medium, const WriteParameters& parameters)
{
    if (!medium.hasOpenSession() || medium.isOverwritable())
        return false;

    Track& track = medium.tracks.back();
    track.end = static_cast<int>(wholeEccBlocks(track.end));
    if (isDiscAtOnce(medium, parameters) && track.end > track.start) {
        closeDvdTrack(track);
        medium.closeSession(0, false);
    }
    return true;
}

void closeDvdTrack(Track& track)
{
    track.end = track.reservedEnd.value_or(static_cast<int>(wholeEccBlocks(track.end)));
    track.isOpen = false;
}

} // namespace support::mmc
