#pragma once

#include "drive/api/Aspi.h"

#include <optional>

// The ASPI layer is a library of somebody else's, loaded by name, through which every request travels. There is one
// for the whole library. When it raises an exception, the function that called it throws.

namespace drive {

enum class AspiLoadResult
{
    Loaded = 0,
    Unusable = 1, ///< its support query reports a failure, or the selector names no layer
    NotFound = 2,
    EntryPointMissing = 3,
    BothFailed = 4,
};

/// Loads the layer that a `TDriverInitRecord::AspiLayer` names or, unless that forbids it, the other one. After a
/// failure the layer that was in use stays in use, for the devices that the host still holds.
AspiLoadResult LoadAspiLayer(std::uint32_t selector);

/// Frees every layer that was loaded.
void UnloadAspiLayer();

bool IsAsapiLayer();

/// The number of host adapters; none when the layer's support query reports a failure.
std::optional<int> QueryAdapterCount();

/// Hands a request block of any kind to the layer and does not wait. Throws when no layer is loaded.
void SendToAspiLayer(void* request);

/// Sends a request block with an event of its own and waits for its completion, however long that takes.
void SendAndWait(SRB_ExecSCSICmd& request);

} // namespace drive
