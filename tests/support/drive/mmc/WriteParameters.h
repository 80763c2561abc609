#pragma once

#include "tests/support/drive/DriveModel.h"
#include "tests/support/drive/Medium.h"

namespace support::mmc {

/// The write parameters mode page, decoded.
struct WriteParameters
{
    explicit WriteParameters(ByteView page);

    WriteType writeType;
    bool isTestWrite;
    bool isUnderrunProtected;
    bool allowsNextSession;
    std::uint8_t control;
    int blockType;
    std::uint8_t sessionFormat;
    int audioPause;
    std::string catalogue;
    std::string isrc;
    Bytes subheader;

    /// The bytes per sector of the data block type, or 0 for a reserved type.
    std::size_t blockSize() const;

    /// The pause that the drive puts before a track at once. Only audio may have less than two seconds.
    int pauseBeforeTrack() const;
};

} // namespace support::mmc
