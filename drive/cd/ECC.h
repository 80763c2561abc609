#pragma once

#include "drive/cd/Sector.h"

// Error detection, error correction and scrambling of ECMA-130. The tables are built at compile time, so there is
// nothing to set up and every routine may run on any thread.

namespace drive {

/// Stores the EDC of sync, header and user data.
void ComputeEdcMode1(RawSector sector);

/// Stores the EDC of subheader and user data.
void ComputeEdcMode2Form1(RawSector sector);

/// Stores the P and Q parity of everything from the header on, taking the bytes as they stand.
void ComputeEccPQ(RawSector sector);

/// Stores the EDC of Mode 1 or of Mode 2 Form 1 (any other `kind` has none), then the parity. Form 1 parity takes the
/// header as zero whatever it holds; the header itself is kept.
void FinishSectorEdcEcc(RawSector sector, HeaderMode kind);

/// Scrambles or descrambles everything behind the sync.
void ScrambleSector(RawSector sector);

} // namespace drive
