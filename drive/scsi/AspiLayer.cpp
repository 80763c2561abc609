#include "drive/scsi/AspiLayer.h"

#include "drive/api/Tesselhw.h"
#include "platform/system/Event.h"
#include "platform/system/ForeignCode.h"
#include "platform/system/Module.h"

#include <atomic>
#include <stdexcept>

namespace drive {
namespace {

constexpr std::uint32_t kLayerTypeMask = 0x0FFF;

struct LayerNames
{
    const char* library;
    const char* send;
    const char* support;
};

/// By layer type.
constexpr auto kLayers = std::to_array<LayerNames>({
    {"WNASPI32.DLL", "SendASPI32Command", "GetASPI32SupportInfo"},
    {"ASAPI.DLL", "SendASAPI32Command", "GetASAPI32SupportInfo"},
});

struct Layer
{
    std::uint32_t type;
    std::uint32_t (*send)(void* request);
    std::uint32_t (*support)();

    std::optional<int> AdapterCount() const
    {
        std::uint32_t answer = 0;
        sys::callForeignCode([&] { answer = support(); });
        const auto status = static_cast<SrbStatus>(answer >> 8);
        const auto count = static_cast<std::uint8_t>(answer);
        return status == SrbStatus::Complete ? std::optional<int>(count) : std::nullopt;
    }
};

// A layer that has been asked anything may have threads running, so none is freed before the library itself goes.
std::array<std::optional<sys::Module>, kLayers.size()> modules;
std::optional<Layer> layerInUse;

AspiLoadResult LoadLayer(std::uint32_t type)
{
    const LayerNames& names = kLayers[type];
    const auto module = sys::Module::load(names.library);
    if (!module)
        return AspiLoadResult::NotFound;
    modules[type] = module;

    const Layer layer{type, module->find<decltype(Layer::send)>(names.send),
                      module->find<decltype(Layer::support)>(names.support)};
    if (!layer.send || !layer.support)
        return AspiLoadResult::EntryPointMissing;
    if (!layer.AdapterCount())
        return AspiLoadResult::Unusable;
    layerInUse = layer;
    return AspiLoadResult::Loaded;
}

const Layer& LayerInUse()
{
    if (!layerInUse)
        throw std::runtime_error("no ASPI layer is loaded");
    return *layerInUse;
}

} // namespace

AspiLoadResult LoadAspiLayer(std::uint32_t selector)
{
    const std::uint32_t type = selector & kLayerTypeMask;
    if (type >= kLayers.size())
        return AspiLoadResult::Unusable;

    const AspiLoadResult result = LoadLayer(type);
    if (result == AspiLoadResult::Loaded || (selector & kAspiNoFallback) != 0)
        return result;
    const std::uint32_t other = type == kAspiLayerWnaspi ? kAspiLayerAsapi : kAspiLayerWnaspi;
    return LoadLayer(other) == AspiLoadResult::Loaded ? AspiLoadResult::Loaded : AspiLoadResult::BothFailed;
}

void UnloadAspiLayer()
{
    layerInUse.reset();
    modules = {};
}

bool IsAsapiLayer()
{
    return layerInUse && layerInUse->type == kAspiLayerAsapi;
}

std::optional<int> QueryAdapterCount()
{
    return LayerInUse().AdapterCount();
}

void SendToAspiLayer(void* request)
{
    sys::callForeignCode([send = LayerInUse().send, request] { send(request); });
}

void SendAndWait(SRB_ExecSCSICmd& request)
{
    sys::Event completion;
    request.SRB_PostProc = completion.handle();
    request.SRB_Flags |= kSrbEventNotify;
    SendToAspiLayer(&request);

    // The layer sets the status from a thread of its own, and signals afterwards. That signal can come so late that a
    // newer event has the same handle by then, so it is the status that counts.
    while (std::atomic_ref(request.SRB_Status).load(std::memory_order_acquire) == SrbStatus::Pending)
        completion.wait();
}

} // namespace drive
