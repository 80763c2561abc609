#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// Calls as a host in another language makes them: by table position, with plain words on a stack that is aligned to
// no more than four bytes. Nothing here knows the library's headers, so it checks them too.

namespace support {

/// One 32-bit argument.
struct Word
{
    Word(const void* pointer) : value(reinterpret_cast<std::uint32_t>(pointer)) {}
    Word(int number) : value(number) {}
    Word(std::uint32_t number) : value(number) {}

    std::uint32_t value;
};

/// Calls a stdcall routine and yields EAX. The test fails unless the routine has removed exactly its arguments.
inline std::uint32_t callStdcall(const void* routine, const std::vector<Word>& arguments)
{
    const Word* words = arguments.data();
    std::size_t count = arguments.size();
    std::uint32_t result = 0;
    std::int32_t leftOnStack = 0;
    asm volatile("mov %%esp, %%esi\n"
                 "1: push -4(%%edx, %%ecx, 4)\n"
                 "loop 1b\n"
                 "call *%%eax\n"
                 "xchg %%esi, %%esp\n"
                 "sub %%esp, %%esi"
                 : "=a"(result), "=&S"(leftOnStack), "+d"(words), "+c"(count)
                 : "a"(routine)
                 : "memory", "cc", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7");
    EXPECT_EQ(leftOnStack, 0);
    return result;
}

inline void* methodAt(void* object, int position)
{
    return (*static_cast<void***>(object))[position];
}

inline std::uint32_t callMethod(void* object, int position, std::vector<Word> arguments = {})
{
    SCOPED_TRACE(testing::Message() << "position " << position);
    arguments.insert(arguments.begin(), object);
    return callStdcall(methodAt(object, position), arguments);
}

/// Calls a method that yields an interface into a variable that holds `preset`, and yields the variable.
inline void* callForInterface(void* object, int position, std::vector<Word> arguments = {}, void* preset = nullptr)
{
    arguments.insert(arguments.begin(), {&preset, object});
    callStdcall(methodAt(object, position), arguments);
    return preset;
}

} // namespace support
