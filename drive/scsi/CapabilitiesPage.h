#pragma once

#include <cstddef>
#include <cstdint>

// The capabilities and mechanical status page, kCapabilitiesPage.

namespace drive::capabilities {

// How much of its list is asked for: the whole page, or as far as its speeds.
constexpr std::uint8_t kListSize = 42;
constexpr std::uint8_t kSpeedsListSize = 38;

// Where the page has its speeds, in kB/s
constexpr std::size_t kMaxReadSpeed = 8;
constexpr std::size_t kCurrentReadSpeed = 14;
constexpr std::size_t kMaxWriteSpeed = 18;
constexpr std::size_t kCurrentWriteSpeed = 20;

} // namespace drive::capabilities
