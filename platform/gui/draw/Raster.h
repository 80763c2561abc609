#pragma once

#include "platform/gui/draw/Geometry.h"

#include <cstdint>
#include <span>
#include <vector>

namespace gui {

/// How much of each pixel of an area a shape covers, from 0 to 255, the top row first.
struct Coverage
{
    CRect area;
    std::vector<std::uint8_t> amounts;
};

/// The part within `clip` of a line of that width through the points, with round ends and joins.
Coverage coverPolyline(std::span<const CPoint> points, int width, const CRect& clip);

/// The part within `clip` of the inside of a closed outline, by the even-odd rule.
Coverage coverPolygon(std::span<const CPoint> corners, const CRect& clip);

} // namespace gui
