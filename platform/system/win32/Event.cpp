#include "platform/system/Event.h"

#include <windows.h>

#include <stdexcept>

namespace sys {

Event::Event() : event(CreateEventA(nullptr, FALSE, FALSE, nullptr))
{
    if (!event)
        throw std::runtime_error("cannot create an event");
}

Event::~Event()
{
    CloseHandle(event);
}

void Event::wait()
{
    WaitForSingleObject(event, INFINITE);
}

void Event::signal(Handle handle)
{
    SetEvent(handle);
}

} // namespace sys
