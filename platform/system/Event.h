#pragma once

namespace sys {

/// An unnamed auto-reset event, not signalled at first. Other code knows it by its handle, which on Windows is the
/// system's own.
class Event
{
public:
    using Handle = void*;

    /// Throws when the system has no event to give.
    Event();
    ~Event();
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Handle handle() const { return event; }

    /// Blocks until the event is signalled, however long that takes, and resets it.
    void wait();

    /// Signals an event from any thread. A handle that is null or no longer open does no harm.
    static void signal(Handle handle);

private:
    Handle event;
};

} // namespace sys
