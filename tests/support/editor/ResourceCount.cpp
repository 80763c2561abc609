#include "tests/support/editor/ResourceCount.h"

#include "tests/support/editor/Desktop.h"

#include <array>
#include <span>

namespace support {
namespace {

/// A handle's low word is its place in the system's table, and is accepted in place of the whole handle.
constexpr ULONG_PTR kHandleTableSize = 0x10000;

constexpr std::size_t kMostHeaps = 64;

} // namespace

std::ostream& operator<<(std::ostream& stream, const ResourceCount& count)
{
    return stream << count.windows << " windows, " << count.menus << " menus, " << count.gdiObjects << " GDI objects";
}

ResourceCount countResources()
{
    ResourceCount count;
    for (const HWND window : topWindows())
        count.windows += 1 + std::ssize(windowsInside(window));
    for (ULONG_PTR place = 1; place < kHandleTableSize; ++place) {
        count.gdiObjects += GetObjectType(reinterpret_cast<HGDIOBJ>(place)) != 0;
        count.menus += place % 2 == 0 && IsMenu(reinterpret_cast<HMENU>(place));
    }
    return count;
}

std::ptrdiff_t heapBytesInUse()
{
    std::array<HANDLE, kMostHeaps> heaps{};
    const std::size_t heapCount = GetProcessHeaps(heaps.size(), heaps.data());
    std::ptrdiff_t bytes = 0;
    for (const HANDLE heap : std::span(heaps).first(std::min(heapCount, heaps.size()))) {
        HeapLock(heap);
        for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heap, &entry);) {
            if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0)
                bytes += entry.cbData;
        }
        HeapUnlock(heap);
    }
    return bytes;
}

} // namespace support
