#include "platform/gui/draw/Raster.h"

#include "platform/gui/draw/CColor.h"

#include <cmath>

namespace gui {
namespace {

/// The pixels within `clip` that lie no further than `margin` outside the points' bounding box.
CRect areaAround(std::span<const CPoint> points, int margin, const CRect& clip)
{
    if (points.empty())
        return {};
    // A curve may run very far out of its view, so the points are brought close before any arithmetic.
    const CRect vicinity = clip.inset(-margin - 1, -margin - 1);
    CRect box{vicinity.right, vicinity.bottom, vicinity.left, vicinity.top};
    for (const CPoint point : points) {
        const CPoint close{std::min(std::max(point.x, vicinity.left), vicinity.right),
                           std::min(std::max(point.y, vicinity.top), vicinity.bottom)};
        box = box.unitedWith(CRect::at(close, 1, 1));
    }
    const CRect area = box.inset(-margin, -margin).intersection(clip);
    return area.isEmpty() ? CRect{} : area;
}

Coverage emptyCoverage(const CRect& area)
{
    return {area, std::vector<std::uint8_t>(area.width() * area.height())};
}

std::uint8_t& amountAt(Coverage& coverage, int x, int y)
{
    return coverage.amounts[(y - coverage.area.top) * coverage.area.width() + x - coverage.area.left];
}

double distanceToSegment(double x, double y, CPoint from, CPoint to)
{
    const double dx = static_cast<double>(to.x) - from.x;
    const double dy = static_cast<double>(to.y) - from.y;
    const double squaredLength = dx * dx + dy * dy;
    const double along =
        squaredLength == 0.0 ? 0.0 : std::clamp(((x - from.x) * dx + (y - from.y) * dy) / squaredLength, 0.0, 1.0);
    const double offX = x - from.x - along * dx;
    const double offY = y - from.y - along * dy;
    return std::sqrt(offX * offX + offY * offY);
}

/// Where the outline crosses a row, from left to right.
std::vector<double> crossingsOfRow(std::span<const CPoint> corners, int y)
{
    std::vector<double> crossings;
    CPoint from = corners.back();
    for (const CPoint to : corners) {
        if ((from.y <= y) != (to.y <= y)) {
            const double along = (static_cast<double>(y) - from.y) / (static_cast<double>(to.y) - from.y);
            crossings.push_back(from.x + along * (static_cast<double>(to.x) - from.x));
        }
        from = to;
    }
    std::ranges::sort(crossings);
    return crossings;
}

} // namespace

Coverage coverPolyline(std::span<const CPoint> points, int width, const CRect& clip)
{
    const int margin = width / 2;
    const double reach = (width + 1) / 2.0;
    Coverage coverage = emptyCoverage(areaAround(points, margin, clip));
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const CRect area = areaAround(points.subspan(i, 2), margin, coverage.area);
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                const double share = std::clamp(reach - distanceToSegment(x, y, points[i], points[i + 1]), 0.0, 1.0);
                std::uint8_t& amount = amountAt(coverage, x, y);
                amount = std::max(amount, static_cast<std::uint8_t>(std::lround(share * kOpaque)));
            }
        }
    }
    return coverage;
}

Coverage coverPolygon(std::span<const CPoint> corners, const CRect& clip)
{
    Coverage coverage = emptyCoverage(areaAround(corners, 0, clip));
    const CRect& area = coverage.area;
    for (int y = area.top; y < area.bottom; ++y) {
        const std::vector<double> crossings = crossingsOfRow(corners, y);
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const auto first = static_cast<int>(std::ceil(std::max<double>(crossings[i], area.left)));
            const auto last = static_cast<int>(std::floor(std::min<double>(crossings[i + 1], area.right - 1)));
            for (int x = first; x <= last; ++x)
                amountAt(coverage, x, y) = kOpaque;
        }
    }
    return coverage;
}

} // namespace gui
