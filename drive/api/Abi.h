#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The binary interface is that of 32-bit Windows as GCC and clang lay it out. Elsewhere the same declarations compile
// with the platform's own conventions and pointer size, which is how the library is tested natively.
#if defined(__i386__)
#define DRIVE_STDCALL __attribute__((stdcall))
/// The first three arguments, `this` included, travel in EAX, EDX and ECX.
#define DRIVE_REGISTER __attribute__((regparm(3)))
#else
#define DRIVE_STDCALL
#define DRIVE_REGISTER
#endif

#define DRIVE_ASSERT_SIZE(Record, size) static_assert(sizeof(void*) != 4 || sizeof(Record) == (size))
#define DRIVE_ASSERT_OFFSET(Record, Field, offset)                                                                     \
    static_assert(sizeof(void*) != 4 || offsetof(Record, Field) == (offset))

namespace drive {

/// A truth value that may come from the host: 0 is false and any other value true.
using ByteBool = std::uint8_t;

/// What an operation yields.
enum class Result : std::int32_t
{
    Done = 0,
    DeviceError = 16,
    NotReady = 17,
    NotPossible = 22,   ///< also a request code or a method that the driver does not serve
    StepNotServed = 23, ///< by a write-mode procedure
    ModeNotServed = 24, ///< by a read routine; nothing was sent
    Exception = 25,     ///< while the disc layout was read
};

/// The result of an operation that stands or falls with its commands.
constexpr Result ResultOf(bool succeeded)
{
    return succeeded ? Result::Done : Result::DeviceError;
}

/// A routine together with the object that it is called for. It holds no reference on the device, and is good for as
/// long as the device lives.
template <class... Arguments>
struct TMethodRef
{
    Result(DRIVE_STDCALL* Code)(void* object, Arguments...) = nullptr;
    void* Object = nullptr;

    Result operator()(Arguments... arguments) const { return Code(Object, arguments...); }
    explicit operator bool() const { return Code != nullptr; }
    bool operator==(const TMethodRef&) const = default;
};

DRIVE_ASSERT_SIZE(TMethodRef<>, 8);

} // namespace drive
