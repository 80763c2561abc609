#pragma once

#include <cstddef>
#include <ostream>

namespace support {

/// The handles that are alive in this process. Windows and Wine keep some for themselves at first use, so do whatever
/// is to be measured once before the first count.
struct ResourceCount
{
    int windows = 0; ///< Of the calling thread.
    int menus = 0;
    int gdiObjects = 0;

    bool operator==(const ResourceCount&) const = default;
};

std::ostream& operator<<(std::ostream& stream, const ResourceCount& count);

/// Tries every handle there could be, because Wine's GetGuiResources answers 0 whatever has leaked.
ResourceCount countResources();

/// The bytes in use on all of the process's heaps, which is where an editor's images and views are.
std::ptrdiff_t heapBytesInUse();

} // namespace support
