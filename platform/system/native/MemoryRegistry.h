#pragma once

#include "platform/system/Registry.h"

namespace sys {

/// Empties the native build's registry and makes all of it writable again.
void clearRegistry();

/// From now on nothing under `root` can be created, deleted or opened for writing, as for a user without the right.
void denyRegistryWrites(RegistryRoot root);

} // namespace sys
