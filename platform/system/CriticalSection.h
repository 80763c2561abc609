#pragma once

#include <memory>

namespace sys {

/// A lock that the thread holding it may take again. Use it through std::scoped_lock.
class CriticalSection
{
public:
    CriticalSection();
    ~CriticalSection();

    void lock();
    void unlock();

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace sys
