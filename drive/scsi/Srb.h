#pragma once

#include "drive/api/Aspi.h"
#include "drive/scsi/Cdb.h"

namespace drive {

struct ScsiAddress
{
    std::uint8_t adapter = 0;
    std::uint8_t target = 0;
    std::uint8_t lun = 0;

    bool operator==(const ScsiAddress&) const = default;
};

// A cleared request block that carries a command: without data, with data to receive, and with data to send.
SRB_ExecSCSICmd MakeSrb(const Cdb& cdb);
SRB_ExecSCSICmd MakeSrbIn(const Cdb& cdb, ByteSpan data);
SRB_ExecSCSICmd MakeSrbOut(const Cdb& cdb, ConstByteSpan data);

/// Makes the block a pending SCSI request for the device at `address`, with sense data and event notification.
void AddressSrb(SRB_ExecSCSICmd& request, ScsiAddress address);

inline bool Succeeded(const SRB_ExecSCSICmd& request)
{
    return request.SRB_Status == SrbStatus::Complete;
}

} // namespace drive
