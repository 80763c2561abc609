#pragma once

#include <cstdint>

namespace drive {

/// Which parts of a CD sector, and which sub-channel, a transfer carries. Buffers hold one sector after another at the
/// size given here. Sectors of the four data modes with a sub-channel are held scrambled.
enum class TSectorMode : std::uint8_t
{
    Mode1 = 0,                     ///< 2048 bytes
    Mode1Header = 1,               ///< 2052
    Mode1EdcEcc = 2,               ///< 2336
    Mode1HeaderEdcEcc = 3,         ///< 2340
    Mode2Form1 = 4,                ///< 2048
    Mode2Form1Subheader = 5,       ///< 2056
    Mode2Form1Headers = 6,         ///< 2060: header and subheader
    Mode2Form1SubheaderEdcEcc = 7, ///< 2336
    Mode2Form1HeadersEdcEcc = 8,   ///< 2340
    Mode2Form2 = 9,                ///< 2324 when written, 2328 when read
    Mode2Form2Spare = 10,          ///< 2328
    Mode2Form2SubheaderSpare = 11, ///< 2336
    Mode2Form2HeadersSpare = 12,   ///< 2340
    Mode2Mixed = 13,               ///< 2336: either form, as each sector's subheader says
    Mode2Formless = 14,            ///< 2336
    Mode2FormlessHeader = 15,      ///< 2340
    Mode1Raw = 16,                 ///< 2352
    Audio = 17,                    ///< 2352
    AudioPQ = 18,                  ///< 2368
    AudioPW = 19,                  ///< 2448
    AudioRawPW = 20,               ///< 2448
    Mode2Raw = 21,                 ///< 2352
    Mode1PQ = 22,                  ///< 2368
    Mode1PW = 23,                  ///< 2448
    Mode2PQ = 24,                  ///< 2368
    Mode2PW = 25,                  ///< 2448
};

/// The bit that stands for `mode` in the sector-mode words of the capability records.
constexpr std::uint32_t SectorModeBit(TSectorMode mode)
{
    return mode <= TSectorMode::Mode2PW ? 1U << static_cast<unsigned>(mode) : 0;
}

/// The sector-mode word that holds exactly `modes`.
template <typename... Modes>
constexpr std::uint32_t SectorModeMask(Modes... modes)
{
    return (SectorModeBit(modes) | ...);
}

} // namespace drive
