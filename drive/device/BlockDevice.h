#pragma once

#include "drive/api/Requests.h"
#include "drive/device/DriveIdentity.h"
#include "drive/scsi/ModePage.h"
#include "drive/scsi/Sense.h"

namespace drive {

/// Byte 4 of START STOP UNIT.
enum class TrayAction : std::uint8_t
{
    Eject = 2,
    Load = 3
};

/// Calls `attempt` until its result is true, `attempts` times at most, and yields the last result.
template <class Attempt>
auto Retry(int attempts, Attempt attempt)
{
    auto result = attempt();
    while (!result && --attempts > 0)
        result = attempt();
    return result;
}

/// One SCSI device: the ways to send it a command, and the commands that every drive understands. A command blocks
/// until it is complete, and tells whether it succeeded.
class TBlockDevice
{
public:
    explicit TBlockDevice(const DriveIdentity& identity);
    virtual ~TBlockDevice() = default;
    TBlockDevice(const TBlockDevice&) = delete;
    TBlockDevice& operator=(const TBlockDevice&) = delete;

    TDeviceRecord& Record() { return record; }
    const TDeviceRecord& Record() const { return record; }

    /// The registry key under which findings about this drive and its firmware revision are kept.
    virtual std::string GetDatabaseKey() const;

    // Any command

    bool Execute(const Cdb& cdb);
    bool Send(const Cdb& cdb, ConstByteSpan data);
    bool ReceiveInto(const Cdb& cdb, ByteSpan data);
    std::optional<Reply> Receive(const Cdb& cdb, std::size_t length);

    /// Addresses the block to this device and submits it without waiting. The caller has put in its event.
    void SendSrb(SRB_ExecSCSICmd& request) const;
    bool ExecuteSrb(SRB_ExecSCSICmd& request);

    /// The last block that was waited for.
    const SRB_ExecSCSICmd& LastSrb() const { return lastSrb; }
    Sense LastSense() const { return Sense::Of(lastSrb.SenseArea); }

    // Mode pages. `page` may include page-control bits, and a buffer holds at most 255 bytes.

    bool ModeSelect6(ConstByteSpan list);
    bool ModeSense6(ByteSpan list, std::uint8_t page);
    bool ModeSelect10(ConstByteSpan list);
    bool ModeSense10(ByteSpan list, std::uint8_t page);

    /// Asks for `size` bytes of a page's list, to be read, or edited and handed to `SelectPage`.
    std::optional<ModePage> SensePage(ModeForm form, std::uint8_t page, std::uint8_t size);
    bool SelectPage(const ModePage& page);

    // The basic commands

    bool TestUnitReady();
    virtual Result Rezero();
    bool StartStopUnit(TrayAction action);
    bool Eject() { return StartStopUnit(TrayAction::Eject); }
    bool Load() { return StartStopUnit(TrayAction::Load); }
    bool PreventAllowRemoval(bool prevent);
    bool Lock();
    bool Unlock();

    /// Starts a flush and does not wait for it. Some drives want the command in a 12-byte block.
    bool SynchronizeCache();
    bool SynchronizeCache12();

    /// The vendor command that reads and sets drive options. `parameters` are bytes 2 to 8 of its block.
    bool SendVendorE9(bool flag, const std::array<std::uint8_t, 7>& parameters, ByteSpan reply);

    bool AsapiRequest(std::uint8_t argument) const;
    Result DeviceRequest(TDeviceRequest& request) const;

protected:
    /// The subkey of `modelKey` for this drive's firmware revision, or `modelKey` when the drive names no revision.
    std::string RevisionKey(const std::string& modelKey) const;

    /// Whether the layout of the medium in the drive has been read. A failed TEST UNIT READY clears it.
    bool mediumFlag = false;

private:
    TDeviceRecord record;
    SRB_ExecSCSICmd lastSrb{};
};

} // namespace drive
