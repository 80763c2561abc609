#pragma once

#include "tests/support/drive/AspiBus.h"
#include "tests/support/drive/standin/StandIn.h"

namespace support {

/// What the changer library tells about one changer.
struct ChangerPlan
{
    BusAddress address; ///< of its `SimulatedChanger`
    std::string vendor = "EXAMPLE ";
    std::string product = "JUKE 100        ";
    std::vector<BusAddress> drives{};
    std::vector<std::uint8_t> magazineSizes{};
    std::uint16_t importExportCount = 0;
};

/// While it lives, "DSCJUKE.DLL" exists and drives the planned changers with SCSI commands, which it sends through the
/// routine that it is given at its start. A call that fails yields the ASC and ASCQ of its command.
///
/// Every element record begins with the address of its element; a magazine's is of type 1.
class ChangerLibrary
{
public:
    enum class Fault
    {
        None,
        RefusesToStart,
        FailsToList,
        ListsNothing
    };

    /// Natively, the library can be made to lack one export.
    explicit ChangerLibrary(const std::vector<ChangerPlan>& plans, Fault fault = Fault::None,
                            const std::string& missingExport = {});
    ~ChangerLibrary();

private:
    StandIn standIn;
};

} // namespace support
