#include "tests/support/drive/AspiLayer.h"

#include <array>

namespace support {
namespace {

constexpr std::uint32_t kFailedToInitialise = 0xE4;

/// An entry point has no argument that could say which bus is meant.
std::array<AspiBus*, 2> buses{};

template <AspiLayer::Kind Layer>
std::uint32_t supportInfo()
{
    return buses[Layer] != nullptr ? buses[Layer]->supportInfo() : kFailedToInitialise << 8;
}

template <AspiLayer::Kind Layer>
std::uint32_t send(void* request)
{
    return buses[Layer] != nullptr ? buses[Layer]->send(request) : AspiBus().send(request);
}

template <AspiLayer::Kind Layer>
StandIn standInFor(const char* library, const char* supportExport, const char* sendExport)
{
    return StandIn(library, {{supportExport, reinterpret_cast<void*>(&supportInfo<Layer>)},
                             {sendExport, reinterpret_cast<void*>(&send<Layer>)}});
}

} // namespace

AspiLayer::AspiLayer(AspiBus& bus, Kind kind)
    : kind(kind),
      standIn(kind == kWnaspi ? standInFor<kWnaspi>("WNASPI32.DLL", "GetASPI32SupportInfo", "SendASPI32Command")
                              : standInFor<kAsapi>("ASAPI.DLL", "GetASAPI32SupportInfo", "SendASAPI32Command"))
{
    buses.at(kind) = &bus;
}

AspiLayer::~AspiLayer()
{
    buses[kind] = nullptr;
}

} // namespace support
