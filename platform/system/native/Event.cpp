#include "platform/system/Event.h"

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>

namespace sys {
namespace {

// Handles are numbers that are never used twice, so a late signal finds nothing instead of freed memory.
struct EventTable
{
    std::mutex mutex;
    std::condition_variable changed;
    std::map<Event::Handle, bool> signalled;
    std::uintptr_t lastHandle = 0;
};

EventTable& events()
{
    static EventTable table;
    return table;
}

} // namespace

Event::Event()
{
    const std::lock_guard lock(events().mutex);
    event = reinterpret_cast<Handle>(++events().lastHandle);
    events().signalled[event] = false;
}

Event::~Event()
{
    const std::lock_guard lock(events().mutex);
    events().signalled.erase(event);
}

void Event::wait()
{
    std::unique_lock lock(events().mutex);
    bool& signalled = events().signalled.at(event);
    events().changed.wait(lock, [&] { return signalled; });
    signalled = false;
}

void Event::signal(Handle handle)
{
    const std::lock_guard lock(events().mutex);
    if (const auto found = events().signalled.find(handle); found != events().signalled.end()) {
        found->second = true;
        events().changed.notify_all();
    }
}

} // namespace sys
