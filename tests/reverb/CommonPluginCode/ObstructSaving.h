#pragma once

#include <memory>
#include <string>

namespace reverb {

/// While the result lives, the file can be opened for writing but no save to it can be completed.
std::shared_ptr<void> obstructSaving(const std::string& path);

} // namespace reverb
