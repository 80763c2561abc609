#include "tests/support/plugin/AllocationCounter.h"

#include <sanitizer/allocator_interface.h>

#include <stdexcept>

namespace support {
namespace {

thread_local int heapCalls = 0;

} // namespace

int countHeapCalls(const std::function<void()>& work)
{
    static const int installed = __sanitizer_install_malloc_and_free_hooks(
        [](const volatile void*, std::size_t) { ++heapCalls; }, [](const volatile void*) { ++heapCalls; });
    if (installed == 0)
        throw std::runtime_error("cannot watch the allocator");

    const int before = heapCalls;
    work();
    return heapCalls - before;
}

} // namespace support
