#pragma once

#include <string>
#include <vector>

namespace drive {

/// The host adapters that the registry tells the scan to leave alone.
class ExcludedAdapters
{
public:
    /// Throws when the registry's value is not a text.
    ExcludedAdapters();

    /// Letter case is ignored, blanks are not.
    bool Contains(const std::string& identifier) const;

private:
    std::vector<std::string> identifiers;
};

} // namespace drive
