#include "drive/host/Scan.h"

#include "drive/config/ExcludedAdapters.h"
#include "drive/host/DriverFactory.h"
#include "drive/scsi/AspiLayer.h"
#include "drive/scsi/FixedText.h"

#include <stdexcept>

namespace drive {
namespace {

// Some layers have adapters with these numbers, and do not count them.
constexpr int kFirstHiddenAdapter = 128;
constexpr int kLastHiddenAdapter = 137;

constexpr int kUsualTargetCount = 8;

void ProbeAdapter(std::uint8_t adapter, const ExcludedAdapters& excluded, THardwareList& devices)
{
    SRB_HAInquiry inquiry{.SRB_Cmd = SrbCommand::AdapterInquiry, .SRB_HaId = adapter};
    SendToAspiLayer(&inquiry);
    if (adapter >= kFirstHiddenAdapter && inquiry.SRB_Status == SrbStatus::InvalidAdapter)
        return;
    if (excluded.Contains(TextOf(inquiry.HA_Identifier)))
        return;

    const int reported = inquiry.HA_Unique[kMaxTargetsByte];
    const int targets = reported != 0 ? reported : kUsualTargetCount;
    for (int target = 0; target < targets; ++target) {
        const auto identity = IdentifyDrive({adapter, static_cast<std::uint8_t>(target)});
        if (auto device = identity ? CreateDevice(*identity) : Ref<IBlockDevice>())
            devices.AddDevice(std::move(device));
    }
}

} // namespace

void ScanAdapters(THardwareList& devices)
{
    const auto count = QueryAdapterCount();
    if (!count)
        throw std::runtime_error("Hardware: Programming Interface");

    const ExcludedAdapters excluded;
    for (int adapter = 0; adapter < *count; ++adapter)
        ProbeAdapter(adapter, excluded, devices);
    for (int adapter = std::max(*count, kFirstHiddenAdapter); adapter <= kLastHiddenAdapter; ++adapter)
        ProbeAdapter(adapter, excluded, devices);
}

} // namespace drive
