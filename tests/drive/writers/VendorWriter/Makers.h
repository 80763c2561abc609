#pragma once

#include <array>
#include <cstdint>

namespace support {

/// The vendor drivers, by their `Driver` numbers.
enum Maker : std::uint32_t
{
    kYamaha = 1,
    kPhilips = 2,
    kMatsushita = 3,
    kJvc = 4,
    kMitsumi = 5,
    kCorvane = 6,
    kRicoh = 7,
    kPioneer = 9,
};

constexpr std::array kMakers{kYamaha, kPhilips, kMatsushita, kJvc, kMitsumi, kCorvane, kRicoh, kPioneer};

} // namespace support
