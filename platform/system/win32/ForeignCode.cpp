#include "platform/system/ForeignCode.h"

#include <windows.h>

#include <csetjmp>
#include <stdexcept>

// GCC has no __try, so this keeps an entry of its own in the thread's chain of structured exception handlers.

namespace sys {
namespace {

// The chain's head is the first word of the thread's information block.
void* innermostHandler()
{
    void* entry = nullptr;
    asm volatile("movl %%fs:0, %0" : "=r"(entry));
    return entry;
}

void setInnermostHandler(void* entry)
{
    asm volatile("movl %0, %%fs:0" : : "r"(entry) : "memory");
}

/// The system reads the first two members, and requires that they lie on the stack.
struct HandlerEntry
{
    static EXCEPTION_DISPOSITION onException(EXCEPTION_RECORD* exception, HandlerEntry* entry, CONTEXT*, void*)
    {
        // The jump first unwinds the chain, which runs the library's own clean-up and calls this once more.
        if ((exception->ExceptionFlags & EXCEPTION_UNWINDING) == 0)
            std::longjmp(entry->escape, 1);
        return ExceptionContinueSearch;
    }

    ~HandlerEntry() { setInnermostHandler(outer); }

    void* const outer = innermostHandler();
    decltype(&onException) const handler = onException;
    std::jmp_buf escape{};
};

} // namespace

void callForeignCode(const std::function<void()>& call)
{
    HandlerEntry entry;
    if (setjmp(entry.escape) != 0)
        throw std::runtime_error("another library has raised an exception");
    setInnermostHandler(&entry);
    call();
}

} // namespace sys
