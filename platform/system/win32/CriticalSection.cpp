#include "platform/system/CriticalSection.h"

#include <windows.h>

namespace sys {

struct CriticalSection::State
{
    CRITICAL_SECTION section;
};

CriticalSection::CriticalSection() : state(std::make_unique<State>())
{
    InitializeCriticalSection(&state->section);
}

CriticalSection::~CriticalSection()
{
    DeleteCriticalSection(&state->section);
}

void CriticalSection::lock()
{
    EnterCriticalSection(&state->section);
}

void CriticalSection::unlock()
{
    LeaveCriticalSection(&state->section);
}

} // namespace sys
