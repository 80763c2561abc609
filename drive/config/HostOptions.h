#pragma once

namespace drive {

/// What the last successful DscDriverInit laid down. It holds for every device, also for those of an earlier call.
struct HostOptions
{
    bool speedLists = false; ///< the capability queries fill the host's speed list
    bool developer = false;  ///< cue sheets are dumped to a file
};

inline HostOptions hostOptions;

} // namespace drive
