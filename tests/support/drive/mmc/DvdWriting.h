#pragma once

#include "tests/support/drive/mmc/WriteParameters.h"

// DVD writing needs no state beside the medium's own: its open track says where the next sector goes.

namespace support::mmc {

void writeDvd(Medium& medium, const WriteParameters& parameters, int lba, std::uint32_t count, ByteView data);
void reserveDvdTrack(Medium& medium, const WriteParameters& parameters, std::uint32_t size);

/// Pads the last ECC block, and ends a disc at once. Yields whether there was anything to do.
bool flushDvd(Medium& medium, const WriteParameters& parameters);

/// Pads the open track to its reserved size, or to a whole ECC block, and closes it.
void closeDvdTrack(Track& track);

} // namespace support::mmc
