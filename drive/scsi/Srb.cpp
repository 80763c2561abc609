#include "drive/scsi/Srb.h"

#include "drive/scsi/Sense.h"

namespace drive {
namespace {

SRB_ExecSCSICmd MakeSrbWithData(const Cdb& cdb, std::uint8_t direction, ConstByteSpan data)
{
    SRB_ExecSCSICmd request = MakeSrb(cdb);
    request.SRB_Flags = direction;
    request.SRB_BufLen = static_cast<std::uint32_t>(data.size());
    request.SRB_BufPointer = const_cast<std::uint8_t*>(data.data()); // ASPI has one pointer for both directions
    return request;
}

} // namespace

SRB_ExecSCSICmd MakeSrb(const Cdb& cdb)
{
    SRB_ExecSCSICmd request{};
    request.SRB_CDBLen = static_cast<std::uint8_t>(cdb.Data().size());
    std::ranges::copy(cdb.Data(), request.CDBByte.begin());
    return request;
}

SRB_ExecSCSICmd MakeSrbIn(const Cdb& cdb, ByteSpan data)
{
    return MakeSrbWithData(cdb, kSrbDataIn, data);
}

SRB_ExecSCSICmd MakeSrbOut(const Cdb& cdb, ConstByteSpan data)
{
    return MakeSrbWithData(cdb, kSrbDataOut, data);
}

void AddressSrb(SRB_ExecSCSICmd& request, ScsiAddress address)
{
    request.SRB_Cmd = SrbCommand::ExecuteScsi;
    request.SRB_Status = SrbStatus::Pending;
    request.SRB_HaId = address.adapter;
    request.SRB_Target = address.target;
    request.SRB_Lun = address.lun;
    request.SRB_SenseLen = kSenseLength;
    request.SRB_Flags |= kSrbEventNotify;
}

} // namespace drive
