#include "tests/support/drive/standin/win32/Forwarding.h"

#include <map>
#include <string>

namespace support {
namespace {

std::map<std::string, void*>& connections()
{
    static std::map<std::string, void*> functions;
    return functions;
}

} // namespace

void* connectedFunction(const char* exportName)
{
    return connections().at(exportName);
}

STAND_IN_EXPORT void ConnectExport(const char* exportName, void* function)
{
    connections()[exportName] = function;
}

} // namespace support
