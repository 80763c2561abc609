#pragma once

#include <functional>

namespace support {

/// How often the calling thread takes or returns heap memory while it does the work. Needs a sanitizer's allocator.
int countHeapCalls(const std::function<void()>& work);

} // namespace support
