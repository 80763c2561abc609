#pragma once

#include "drive/api/Tesselhw.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace examples {

/// One track of a disc to be written.
struct TrackImage
{
    drive::TSectorMode mode;
    std::size_t sectorSize;
    std::vector<std::uint8_t> bytes;
    std::string isrc{};

    int length() const { return static_cast<int>(bytes.size() / sectorSize); }
};

/// Told how many of the disc's sectors have been handed to the drive.
using Progress = std::function<void(int written, int total)>;

/// Writes a blank CD disc at once, every track behind a pause of two seconds. Throws when it fails.
void burnDisc(drive::ICDRDevice& recorder, std::span<const TrackImage> tracks, const Progress& progress);

} // namespace examples
