#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

namespace limiter {

inline double decibelsToGain(double decibels)
{
    return std::pow(10.0, decibels * 0.05);
}

/// Ends a decay before it reaches the denormal numbers, which are slow.
inline double flushTiny(double value)
{
    return std::abs(value) < 1e-15 ? 0.0 : value;
}

/// A polynomial's terms with a common factor multiplied in.
template <std::size_t N>
constexpr std::array<double, N> scaled(double factor, std::array<double, N> terms)
{
    for (double& term : terms)
        term *= factor;
    return terms;
}

/// Evaluates a polynomial, lowest power first, by Estrin's scheme: neighbouring terms pair up into a polynomial in
/// x squared of half the length. The pairs do not wait for each other as Horner's steps do, and that wait is most of
/// what a sample costs in a feedback compressor.
template <std::size_t N>
[[gnu::always_inline]] inline double polynomial(double x, const std::array<double, N>& terms)
{
    if constexpr (N == 1) {
        return terms[0];
    } else {
        const auto pairAt = [&](std::size_t i) { return i + 1 < N ? terms[i] + terms[i + 1] * x : terms[i]; };
        const auto pairUp = [&]<std::size_t... I>(std::index_sequence<I...>)
        {
            return std::array{pairAt(2 * I)...};
        };
        return polynomial(x * x, pairUp(std::make_index_sequence<(N + 1) / 2>()));
    }
}

} // namespace limiter
