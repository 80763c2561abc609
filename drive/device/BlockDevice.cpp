#include "drive/device/BlockDevice.h"

#include "drive/config/DriverDatabase.h"
#include "drive/scsi/AspiLayer.h"
#include "drive/scsi/FixedText.h"
#include "drive/scsi/SenseTexts.h"

namespace drive {
namespace {

constexpr Op kVendorOptions{0xE9};

constexpr std::uint8_t kPageFormat = 0x10;
constexpr std::uint8_t kImmediateFlush = 0x02;
constexpr int kLockAttempts = 2;

} // namespace

TBlockDevice::TBlockDevice(const DriveIdentity& identity) : record(DescribeDrive(identity)) {}

std::string TBlockDevice::GetDatabaseKey() const
{
    return RevisionKey(SubkeyPath(kReaderDatabasePath, TextOf(record.VendorProduct)));
}

std::string TBlockDevice::RevisionKey(const std::string& modelKey) const
{
    const std::string revision = TextOf(record.Revision);
    return revision.empty() ? modelKey : SubkeyPath(modelKey, revision);
}

bool TBlockDevice::Execute(const Cdb& cdb)
{
    SRB_ExecSCSICmd request = MakeSrb(cdb);
    return ExecuteSrb(request);
}

bool TBlockDevice::Send(const Cdb& cdb, ConstByteSpan data)
{
    SRB_ExecSCSICmd request = MakeSrbOut(cdb, data);
    return ExecuteSrb(request);
}

bool TBlockDevice::ReceiveInto(const Cdb& cdb, ByteSpan data)
{
    SRB_ExecSCSICmd request = MakeSrbIn(cdb, data);
    return ExecuteSrb(request);
}

std::optional<Reply> TBlockDevice::Receive(const Cdb& cdb, std::size_t length)
{
    Reply reply(length);
    if (!ReceiveInto(cdb, reply.Data()))
        return std::nullopt;
    return reply;
}

void TBlockDevice::SendSrb(SRB_ExecSCSICmd& request) const
{
    AddressSrb(request, AddressOf(record));
    SendToAspiLayer(&request);
}

bool TBlockDevice::ExecuteSrb(SRB_ExecSCSICmd& request)
{
    AddressSrb(request, AddressOf(record));
    SendAndWait(request);
    lastSrb = request;
    return Succeeded(request);
}

bool TBlockDevice::ModeSelect6(ConstByteSpan list)
{
    return Send(Cdb6(Op::ModeSelect6).U8(1, kPageFormat).U8(4, list.size()), list);
}

bool TBlockDevice::ModeSense6(ByteSpan list, std::uint8_t page)
{
    return ReceiveInto(Cdb6(Op::ModeSense6).U8(2, page).U8(4, list.size()), list);
}

bool TBlockDevice::ModeSelect10(ConstByteSpan list)
{
    return Send(Cdb10(Op::ModeSelect10).U8(1, kPageFormat).U8(8, list.size()), list);
}

bool TBlockDevice::ModeSense10(ByteSpan list, std::uint8_t page)
{
    if (!ReceiveInto(Cdb10(Op::ModeSense10).U8(2, page).U8(8, list.size()), list))
        return false;
    RepairModeSense10Header(list, page);
    return true;
}

std::optional<ModePage> TBlockDevice::SensePage(ModeForm form, std::uint8_t page, std::uint8_t size)
{
    ModePage list = ModePage::Empty(form, size);
    const bool sensed = form == ModeForm::Six ? ModeSense6(list.Transfer(), page) : ModeSense10(list.Transfer(), page);
    return sensed ? std::optional(list) : std::nullopt;
}

bool TBlockDevice::SelectPage(const ModePage& page)
{
    return page.Form() == ModeForm::Six ? ModeSelect6(page.Transfer()) : ModeSelect10(page.Transfer());
}

bool TBlockDevice::TestUnitReady()
{
    const bool ready = Execute(Cdb6(Op::TestUnitReady));
    if (!ready)
        mediumFlag = false;
    return ready;
}

Result TBlockDevice::Rezero()
{
    return ResultOf(Execute(Cdb6(Op::RezeroUnit)));
}

bool TBlockDevice::StartStopUnit(TrayAction action)
{
    return Execute(Cdb6(Op::StartStopUnit).U8(4, static_cast<std::uint8_t>(action)));
}

bool TBlockDevice::PreventAllowRemoval(bool prevent)
{
    return Execute(Cdb6(Op::PreventAllowRemoval).Bit(4, 0, prevent));
}

bool TBlockDevice::Lock()
{
    return Retry(kLockAttempts, [&] { return PreventAllowRemoval(true); });
}

bool TBlockDevice::Unlock()
{
    return Retry(kLockAttempts, [&] { return PreventAllowRemoval(false); });
}

bool TBlockDevice::SynchronizeCache()
{
    return Execute(Cdb10(Op::SynchronizeCache).U8(1, kImmediateFlush));
}

bool TBlockDevice::SynchronizeCache12()
{
    return Execute(Cdb12(Op::SynchronizeCache).U8(1, kImmediateFlush));
}

bool TBlockDevice::SendVendorE9(bool flag, const std::array<std::uint8_t, 7>& parameters, ByteSpan reply)
{
    const Cdb cdb = Cdb12(kVendorOptions).Bit(1, 4, flag).Copy(2, parameters).Be16(9, reply.size());
    return reply.empty() ? Execute(cdb) : ReceiveInto(cdb, reply);
}

bool TBlockDevice::AsapiRequest(std::uint8_t argument) const
{
    if (!IsAsapiLayer())
        return true;
    SRB_ExecSCSICmd request{.SRB_Cmd = argument == 1 ? SrbCommand::AsapiOn : SrbCommand::AsapiOff,
                            .SRB_HaId = record.Adapter,
                            .SRB_Flags = kSrbEventNotify,
                            .SRB_Target = record.Target,
                            .SRB_Lun = record.Lun};
    SendToAspiLayer(&request);
    return Succeeded(request);
}

Result TBlockDevice::DeviceRequest(TDeviceRequest& request) const
{
    switch (request.Code) {
    case RequestCode::DecodeSense:
        DecodeSense(RequestAs<TSenseText>(request));
        return Result::Done;
    case RequestCode::GetLastSrb:
        RequestAs<TLastSrbRequest>(request).Srb = lastSrb;
        return Result::Done;
    default:
        return Result::NotPossible;
    }
}

} // namespace drive
