#include "tests/support/drive/AspiBus.h"

#include "platform/system/Event.h"

#include <algorithm>
#include <atomic>

namespace support {
namespace {

using drive::SrbCommand;
using drive::SrbStatus;

constexpr std::uint8_t kFirstUncountedAdapter = 128;
constexpr auto kInvalidRequest = static_cast<SrbStatus>(0xE0);
constexpr std::uint8_t kSelectionTimeout = 0x11;
constexpr std::uint8_t kCheckCondition = 0x02;

bool isWellFormed(const drive::SRB_ExecSCSICmd& request)
{
    const int direction = request.SRB_Flags & ~drive::kSrbEventNotify;
    const bool hasData = request.SRB_BufLen > 0;
    const bool hasDirection = direction == drive::kSrbDataIn || direction == drive::kSrbDataOut;
    return (request.SRB_CDBLen == 6 || request.SRB_CDBLen == 10 || request.SRB_CDBLen == 12) &&
           (hasDirection || (direction == 0 && !hasData)) && (!hasData || request.SRB_BufPointer != nullptr) &&
           request.SRB_SenseLen <= request.SenseArea.size() && request.SRB_Hdr_Rsvd == 0 &&
           std::ranges::count(request.SRB_Rsvd2, 0) == std::ssize(request.SRB_Rsvd2);
}

Direction directionOf(const drive::SRB_ExecSCSICmd& request)
{
    if ((request.SRB_Flags & drive::kSrbDataIn) != 0)
        return Direction::In;
    return (request.SRB_Flags & drive::kSrbDataOut) != 0 ? Direction::Out : Direction::None;
}

template <typename Request>
std::uint32_t answer(Request& request, SrbStatus status)
{
    request.SRB_Status = status;
    return static_cast<std::uint32_t>(status);
}

} // namespace

AspiBus::~AspiBus()
{
    if (!completer.joinable())
        return;
    {
        const std::scoped_lock lock(mutex);
        isStopping = true;
    }
    changed.notify_one();
    completer.join();
}

void AspiBus::addAdapter(std::uint8_t number, Adapter adapter)
{
    adapters[number] = std::move(adapter);
}

void AspiBus::attach(Target& target, BusAddress address, char driveLetter)
{
    adapters.try_emplace(address.adapter);
    targets[address] = {&target, driveLetter};
}

void AspiBus::failSupportQuery(SrbStatus status, int skip)
{
    supportStatus = status;
    supportQueriesToSkip = skip;
}

void AspiBus::completeLater()
{
    if (!completer.joinable())
        completer = std::thread(&AspiBus::completePending, this);
}

void AspiBus::hold()
{
    completeLater();
    const std::scoped_lock lock(mutex);
    isHolding = true;
}

void AspiBus::release()
{
    const std::scoped_lock lock(mutex);
    isHolding = false;
    changed.notify_one();
}

std::size_t AspiBus::pendingCount() const
{
    const std::scoped_lock lock(mutex);
    return pending.size();
}

std::uint32_t AspiBus::supportInfo()
{
    const SrbStatus status = supportQueriesToSkip-- > 0 ? SrbStatus::Complete : supportStatus;
    return static_cast<std::uint32_t>(status) << 8 | adapterCount();
}

std::uint32_t AspiBus::send(void* request)
{
    switch (*static_cast<SrbCommand*>(request)) {
    case SrbCommand::AdapterInquiry: {
        auto& inquiry = *static_cast<drive::SRB_HAInquiry*>(request);
        return answer(inquiry, describeAdapter(inquiry));
    }
    case SrbCommand::GetDiskInfo: {
        auto& info = *static_cast<drive::SRB_GetDiskInfo*>(request);
        return answer(info, describeDisk(info));
    }
    case SrbCommand::AsapiOff:
    case SrbCommand::AsapiOn: {
        auto& asapi = *static_cast<drive::SRB_ExecSCSICmd*>(request);
        asapiLog.push_back(asapi);
        return answer(asapi, SrbStatus::Complete);
    }
    case SrbCommand::ExecuteScsi:
        return static_cast<std::uint32_t>(submit(*static_cast<drive::SRB_ExecSCSICmd*>(request)));
    }
    return answer(*static_cast<drive::SRB_GetDiskInfo*>(request), SrbStatus::InvalidCommand);
}

int AspiBus::adapterCount() const
{
    const auto end = adapters.lower_bound(kFirstUncountedAdapter);
    return end == adapters.begin() ? 0 : std::prev(end)->first + 1;
}

SrbStatus AspiBus::describeAdapter(drive::SRB_HAInquiry& request) const
{
    const auto found = adapters.find(request.SRB_HaId);
    if (found == adapters.end())
        return SrbStatus::InvalidAdapter;

    const Adapter& adapter = found->second;
    request.HA_Count = static_cast<std::uint8_t>(adapterCount());
    adapter.identifier.copy(request.HA_Identifier.data(), request.HA_Identifier.size());
    request.HA_Unique[3] = adapter.targetCount;
    return adapter.inquiryStatus;
}

SrbStatus AspiBus::describeDisk(drive::SRB_GetDiskInfo& request) const
{
    const auto found = targets.find({request.SRB_HaId, request.SRB_Target});
    if (found == targets.end() || found->second.driveLetter == 0)
        return SrbStatus::NoDevice;
    request.SRB_Int13HDriveInfo = static_cast<std::uint8_t>(found->second.driveLetter - 'A');
    return SrbStatus::Complete;
}

SrbStatus AspiBus::submit(drive::SRB_ExecSCSICmd& request)
{
    if (!completer.joinable())
        return complete(request);

    request.SRB_Status = SrbStatus::Pending;
    const std::scoped_lock lock(mutex);
    pending.push_back(&request);
    changed.notify_one();
    return SrbStatus::Pending;
}

SrbStatus AspiBus::execute(drive::SRB_ExecSCSICmd& request) const
{
    if (!isWellFormed(request))
        return kInvalidRequest;
    const auto found = targets.find({request.SRB_HaId, request.SRB_Target});
    if (found == targets.end() || request.SRB_Lun != 0) {
        request.SRB_HaStat = kSelectionTimeout;
        return SrbStatus::NoDevice;
    }

    const Command command{ByteView(request.CDBByte).first(request.SRB_CDBLen),
                          directionOf(request),
                          {request.SRB_BufPointer, request.SRB_BufLen}};
    const std::optional<Sense> failure = found->second.target->execute(command);
    request.SRB_HaStat = 0;
    request.SRB_TargStat = failure ? kCheckCondition : 0;
    if (!failure)
        return SrbStatus::Complete;
    std::copy_n(failure->data().begin(), request.SRB_SenseLen, request.SenseArea.begin());
    return SrbStatus::Error;
}

SrbStatus AspiBus::complete(drive::SRB_ExecSCSICmd& request) const
{
    // Once its status is set the block is its owner's again, and may be gone.
    void* const event = (request.SRB_Flags & drive::kSrbEventNotify) != 0 ? request.SRB_PostProc : nullptr;
    const SrbStatus status = execute(request);
    std::atomic_ref(request.SRB_Status).store(status, std::memory_order_release);
    sys::Event::signal(event);
    return status;
}

// [completing thread]
void AspiBus::completePending()
{
    std::unique_lock lock(mutex);
    while (true) {
        changed.wait(lock, [this] { return isStopping || (!isHolding && !pending.empty()); });
        if (isStopping)
            return;
        drive::SRB_ExecSCSICmd& request = *pending.front();
        pending.pop_front();
        lock.unlock();
        complete(request);
        lock.lock();
    }
}

} // namespace support
