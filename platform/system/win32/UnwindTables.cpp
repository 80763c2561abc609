// MinGW's start-up code hands a DLL's unwind tables to the shared GCC runtime if the process has that loaded, as it
// does when the host or any other plug-in was built with it. Our own unwinder is linked in and would then know no
// frame, so that the first exception, caught or not, would end the host. This file gives it the tables as well.
//
// It must be the first object of the DLL: the tables are laid out in link order, and are read from here to their end.

#include <windows.h>

asm(".section .eh_frame, \"dr\"\n"
    "firstUnwindTable:\n"
    ".text");

namespace sys {

extern const char kFirstTable asm("firstUnwindTable");

// The unwinder's own entry points, for which it ships no header.
void registerTables(const void* first) asm("___register_frame");
void deregisterTables(const void* first) asm("___deregister_frame");

namespace {

class UnwindTables
{
public:
    UnwindTables()
    {
        if (wentToSharedRuntime)
            registerTables(&kFirstTable);
    }

    ~UnwindTables()
    {
        if (wentToSharedRuntime)
            deregisterTables(&kFirstTable);
    }

    UnwindTables(const UnwindTables&) = delete;
    UnwindTables& operator=(const UnwindTables&) = delete;

private:
    const bool wentToSharedRuntime = GetModuleHandleA("libgcc_s_dw2-1.dll") != nullptr;
};

/// The earliest that a program may ask for: made before every other static object, and destroyed after them.
constexpr int kFirstPriority = 101;

[[gnu::init_priority(kFirstPriority)]] const UnwindTables unwindTables;

} // namespace
} // namespace sys
