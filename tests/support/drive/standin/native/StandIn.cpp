#include "tests/support/drive/standin/StandIn.h"

#include "platform/system/native/ProvidedModule.h"

namespace support {

struct StandIn::Library : sys::ProvidedModule
{
    using ProvidedModule::ProvidedModule;
};

StandIn::StandIn(const std::string& name, const Exports& exports) : library(std::make_unique<Library>(name, exports)) {}

StandIn::~StandIn() = default;

} // namespace support
