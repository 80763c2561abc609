#pragma once

#include <map>
#include <memory>
#include <string>

namespace support {

/// While it lives, loading the library `name` yields exports that lead to functions of this program.
///
/// Natively the library is provided inside the process. On Windows a real DLL of that name is loaded from a folder that
/// is on no search path, so it is missing until a stand-in is made; Wine must be told to prefer it to its own
/// "WNASPI32.DLL" with WINEDLLOVERRIDES=wnaspi32=n.
class StandIn
{
public:
    using Exports = std::map<std::string, void*>;

    StandIn(const std::string& name, const Exports& exports);
    ~StandIn();

private:
    struct Library;
    std::unique_ptr<Library> library;
};

} // namespace support
