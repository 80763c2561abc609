#pragma once

#include "drive/api/SectorMode.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace support {

/// The base of a host whose every argument comes from the fuzzer.
class FuzzedHost
{
protected:
    explicit FuzzedHost(FuzzedDataProvider& input) : input(input) {}

    std::uint8_t byte() { return input.ConsumeIntegral<std::uint8_t>(); }
    int upTo(int last) { return input.ConsumeIntegralInRange(0, last); }

    /// Mostly small, as the interesting addresses and indices are.
    std::int32_t number()
    {
        return input.ConsumeBool() ? input.ConsumeIntegral<std::int32_t>() : input.ConsumeIntegral<std::int8_t>();
    }

    /// Every sector mode, and two numbers that are none.
    drive::TSectorMode anyMode() { return static_cast<drive::TSectorMode>(upTo(27)); }

    FuzzedDataProvider& input;
};

} // namespace support
