#pragma once

#include "drive/api/Aspi.h"
#include "tests/support/drive/Target.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <string>
#include <thread>

namespace support {

struct BusAddress
{
    std::uint8_t adapter = 0;
    std::uint8_t target = 0;

    bool operator<(const BusAddress& other) const
    {
        return std::pair(adapter, target) < std::pair(other.adapter, other.target);
    }
};

/// A host adapter, as its inquiry describes it.
struct Adapter
{
    std::string identifier = "SIMULATED";
    std::uint8_t targetCount = 8;
    drive::SrbStatus inquiryStatus = drive::SrbStatus::Complete;
};

/// The machine behind an ASPI layer: host adapters with targets on LUN 0. A request block that ASPI for Win32 does not
/// allow is turned down before it reaches a target. `AspiLayer` puts the bus behind a library's name.
///
/// Set the bus up before the first request; its targets must outlive their last one.
class AspiBus
{
public:
    AspiBus() = default;
    ~AspiBus();

    /// Numbers from 128 on are not counted by the support query.
    void addAdapter(std::uint8_t number, Adapter adapter = {});
    /// Adds the adapter if there is none yet. A drive letter of 0 is none.
    void attach(Target& target, BusAddress address = {}, char driveLetter = 0);

    /// What the support query reports. `skip` queries still succeed first.
    void failSupportQuery(drive::SrbStatus status, int skip = 0);

    /// From now on SCSI requests stay pending when they are sent, and are completed in order by another thread.
    void completeLater();
    /// Completes nothing until `release`, so that requests pile up.
    void hold();
    void release();
    std::size_t pendingCount() const;

    /// The requests that only the ASAPI layer has, as they were received.
    const std::vector<drive::SRB_ExecSCSICmd>& asapiRequests() const { return asapiLog; }

    // The entry points of a layer.
    std::uint32_t supportInfo();
    std::uint32_t send(void* request);

private:
    struct Attachment
    {
        Target* target;
        char driveLetter;
    };

    drive::SrbStatus describeAdapter(drive::SRB_HAInquiry& request) const;
    drive::SrbStatus describeDisk(drive::SRB_GetDiskInfo& request) const;
    drive::SrbStatus submit(drive::SRB_ExecSCSICmd& request);
    drive::SrbStatus execute(drive::SRB_ExecSCSICmd& request) const;
    drive::SrbStatus complete(drive::SRB_ExecSCSICmd& request) const;
    void completePending();
    int adapterCount() const;

    std::map<std::uint8_t, Adapter> adapters;
    std::map<BusAddress, Attachment> targets;
    drive::SrbStatus supportStatus = drive::SrbStatus::Complete;
    int supportQueriesToSkip = 0;
    std::vector<drive::SRB_ExecSCSICmd> asapiLog;

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::deque<drive::SRB_ExecSCSICmd*> pending;
    bool isHolding = false;
    bool isStopping = false;
    std::thread completer;
};

} // namespace support
