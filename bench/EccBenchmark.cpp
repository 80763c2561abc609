#include "bench/SpeedTarget.h"
#include "drive/cd/ECC.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

namespace bench {
namespace {

using SectorBytes = std::array<std::uint8_t, drive::kRawSectorSize>;

SectorBytes randomMode1Sector()
{
    SectorBytes sector;
    std::ranges::generate(sector,
                          [noise = std::minstd_rand()]() mutable { return static_cast<std::uint8_t>(noise()); });
    drive::BuildMode1Sector(sector, sector, drive::LBAToBCDMSF(0));
    return sector;
}

/// The yardstick for all sector arithmetic: the textbook CRC, one table and a byte at a time, over what a Mode 1
/// sector's EDC covers.
void plainCrc(benchmark::State& state)
{
    constexpr std::uint32_t kPolynomial = 0xD8018001;
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t byte = 0; byte < table.size(); ++byte) {
        table[byte] = byte;
        for (int bit = 0; bit < 8; ++bit)
            table[byte] = (table[byte] >> 1) ^ (table[byte] & 1) * kPolynomial;
    }

    SectorBytes sector = randomMode1Sector();
    benchmark::DoNotOptimize(sector.data());
    std::uint32_t crc = 0;
    for ([[maybe_unused]] auto iteration : state) {
        for (const std::uint8_t byte : std::span(sector).first<drive::kDataOffset + drive::kUserDataSize>())
            crc = table[(crc ^ byte) & 0xFF] ^ crc >> 8;
        benchmark::DoNotOptimize(crc);
    }
}
BENCHMARK(plainCrc);

void mode1EdcEcc(benchmark::State& state)
{
    SectorBytes sector = randomMode1Sector();
    for ([[maybe_unused]] auto iteration : state) {
        drive::FinishSectorEdcEcc(sector, drive::HeaderMode::Mode1);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(mode1EdcEcc);

const SpeedTarget kEdcEccTarget("mode1EdcEcc", 0.5, "plainCrc");

} // namespace
} // namespace bench
