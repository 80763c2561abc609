#pragma once

#include "drive/api/Tesselhw.h"
#include "drive/config/DscSett.h"

#include <vector>

namespace drive {

/// The library from its loading to its unloading. There is one at a time.
class Library
{
public:
    /// Loads the settings. Throws when one of them is of the wrong type.
    Library();
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    /// DscDriverInit.
    InitResult Init(TDriverInitRecord* hostRecord) noexcept;

    /// DscDriverDone.
    void Done() noexcept;

private:
    void Start(TDriverInitRecord& hostRecord, std::uint32_t flags);
    IHardwareList* HandOut(const Ref<IHardwareList>& list, IHardwareList* previous);

    TGlobalSettings globalSettings;

    /// Every list that a host was given lives until the library goes.
    std::vector<Ref<IHardwareList>> handedOut;
};

} // namespace drive
