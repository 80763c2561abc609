#pragma once

#include "tests/support/drive/Target.h"
#include "tests/support/drive/mmc/DriveState.h"

namespace support {

/// A CD and DVD drive after the MMC standard, reader or recorder as its model says.
///
/// It is stricter than most real ones: it refuses reserved bits, a transfer of the wrong direction or length, a write
/// at any but the next writable address and commands out of sequence. What it has written, it reads back.
///
/// The accessors are for when no command is in flight.
class SimulatedDrive : public Target
{
public:
    explicit SimulatedDrive(DriveModel model = {}, std::optional<Medium> medium = std::nullopt);

    /// The next command that needs the medium learns of the change through a unit attention.
    void insert(Medium medium);
    std::optional<Medium> remove();

    bool hasMedium() const { return drive.medium.has_value(); }
    Medium& medium() { return drive.medium.value(); }

    /// Tray, lock, speeds, mode pages and the rest.
    mmc::DriveState& state() { return drive; }

private:
    void serve(const Command& command) override;

    mmc::DriveState drive;
};

} // namespace support
