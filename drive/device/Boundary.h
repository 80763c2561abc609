#pragma once

#include "drive/api/Abi.h"
#include "drive/scsi/Fields.h"

#include <stdexcept>

// Where the host's pointers become references and spans, and where exceptions stop.

namespace drive {

/// Yields what `call` yields, or `failure` when it throws.
template <class Value, class Call>
Value Guarded(Value failure, Call call) noexcept
{
    try {
        return call();
    } catch (...) {
        return failure;
    }
}

/// For an operation that yields a result of its own.
template <class Call>
Result Attempted(Call call) noexcept
{
    return Guarded(Result::DeviceError, call);
}

/// For an operation that can only fail by throwing.
template <class Call>
Result Performed(Call call) noexcept
{
    return Attempted([&] {
        call();
        return Result::Done;
    });
}

/// For a method that has no result with which to report a failure.
template <class Call>
void Guarded(Call call) noexcept
{
    Performed(call);
}

/// The record that a host's argument points to. Throws for null, so it belongs inside `Guarded`.
template <class Record>
Record& HostRecord(Record* pointer)
{
    if (!pointer)
        throw std::invalid_argument("the host passed no record");
    return *pointer;
}

/// A host's buffer, whose size it has told us or has to know. Throws for null, unless it is empty.
inline ByteSpan HostBuffer(void* buffer, std::size_t size)
{
    return size == 0 ? ByteSpan(static_cast<std::uint8_t*>(buffer), 0)
                     : ByteSpan(&HostRecord(static_cast<std::uint8_t*>(buffer)), size);
}

inline ConstByteSpan HostBuffer(const void* buffer, std::size_t size)
{
    return HostBuffer(const_cast<void*>(buffer), size);
}

template <std::size_t Size>
std::span<std::uint8_t, Size> HostBuffer(void* buffer)
{
    return HostBuffer(buffer, Size).first<Size>();
}

/// A host's buffer of `count` sectors. Throws for a count that no buffer can hold.
inline ByteSpan HostSectors(void* buffer, std::int32_t count, std::size_t sectorSize)
{
    if (count < 0 || std::uint64_t{sectorSize} * count > INT32_MAX)
        throw std::invalid_argument("the host passed an impossible number of sectors");
    return HostBuffer(buffer, sectorSize * count);
}

} // namespace drive
