#include "tests/support/drive/standin/StandIn.h"

#include "platform/system/Module.h"

#include <stdexcept>

namespace support {

struct StandIn::Library
{
    sys::Module module;
};

StandIn::StandIn(const std::string& name, const Exports& exports)
{
    const auto module = sys::Module::load(STAND_IN_DIR "/" + name);
    const auto connect = module ? module->find<void (*)(const char*, void*)>("ConnectExport") : nullptr;
    if (connect == nullptr)
        throw std::runtime_error("cannot load the stand-in for " + name);

    for (const auto& [exportName, function] : exports)
        connect(exportName.c_str(), function);
    library = std::make_unique<Library>(Library{*module});
}

StandIn::~StandIn() = default;

} // namespace support
