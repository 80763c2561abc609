#pragma once

#include <cstdint>

namespace gui {

constexpr std::uint8_t kOpaque = 255;

/// A colour with straight (not premultiplied) alpha.
struct CColor
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = kOpaque;

    friend constexpr bool operator==(CColor, CColor) = default;
};

constexpr CColor kBlack{0, 0, 0};
constexpr CColor kWhite{255, 255, 255};
constexpr CColor kTransparent{0, 0, 0, 0};

/// A colour as images hold it: in the byte order of a 32-bit Windows bitmap.
struct Pixel
{
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t alpha = 0;
};

} // namespace gui
