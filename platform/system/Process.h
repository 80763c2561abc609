#pragma once

#include <optional>
#include <string>

namespace sys {

/// The full path of the running program.
std::string programPath();

/// The folder for temporary files, as the system gives it.
std::optional<std::string> temporaryFolder();

/// Whether the user may change settings of the whole machine. On the NT family of Windows that takes membership of the
/// Administrators group; the other versions let everybody.
bool mayAdministerMachine();

} // namespace sys
