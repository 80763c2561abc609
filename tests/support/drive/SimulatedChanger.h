#pragma once

#include "tests/support/drive/SimulatedDrive.h"

namespace support {

/// A SCSI medium changer that moves discs between its slots, its import/export slots and its simulated drives.
///
/// An element's address is its SCSI type code (2 slot, 3 import/export, 4 drive) times 256, plus its index.
class SimulatedChanger : public Target
{
public:
    std::vector<std::optional<Medium>> slots;
    std::vector<std::optional<Medium>> importExportSlots;
    std::vector<SimulatedDrive*> drives;
    /// The addresses of the elements that report an abnormal state.
    std::set<std::uint32_t> exceptions;

    /// The element in front of which the picker stands.
    std::uint32_t pickerPosition = 0;

private:
    void serve(const Command& command) override;

    bool isFull(std::uint32_t element);
    std::optional<Medium>& slotAt(std::uint32_t element);
    SimulatedDrive* driveAt(std::uint32_t element) const;
    void move(std::uint32_t source, std::uint32_t destination);
    Bytes elementStatus(std::uint32_t element);
};

} // namespace support
