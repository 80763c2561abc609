#include "platform/system/CriticalSection.h"

#include <mutex>

namespace sys {

struct CriticalSection::State
{
    std::recursive_mutex mutex;
};

CriticalSection::CriticalSection() : state(std::make_unique<State>()) {}

CriticalSection::~CriticalSection() = default;

void CriticalSection::lock()
{
    state->mutex.lock();
}

void CriticalSection::unlock()
{
    state->mutex.unlock();
}

} // namespace sys
