#pragma once

#include <algorithm>

namespace gui {

/// A pixel position or a displacement; y grows downwards.
struct CPoint
{
    int x = 0;
    int y = 0;

    friend constexpr CPoint operator+(CPoint a, CPoint b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr CPoint operator-(CPoint a, CPoint b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr bool operator==(CPoint, CPoint) = default;
};

/// A rectangle of pixels. The right and bottom edges lie just outside it.
struct CRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static constexpr CRect at(CPoint corner, int width, int height)
    {
        return {corner.x, corner.y, corner.x + width, corner.y + height};
    }

    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }
    constexpr CPoint topLeft() const { return {left, top}; }
    constexpr CPoint centre() const { return {left + width() / 2, top + height() / 2}; }
    constexpr bool isEmpty() const { return right <= left || bottom <= top; }

    constexpr bool contains(CPoint point) const
    {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }

    constexpr CRect movedBy(CPoint step) const { return at(topLeft() + step, width(), height()); }

    /// Negative amounts make the rectangle larger.
    constexpr CRect inset(int dx, int dy) const { return {left + dx, top + dy, right - dx, bottom - dy}; }

    constexpr CRect intersection(const CRect& other) const
    {
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom)};
    }

    constexpr bool overlaps(const CRect& other) const { return !intersection(other).isEmpty(); }

    /// The smallest rectangle that holds both.
    constexpr CRect unitedWith(const CRect& other) const
    {
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }

    friend constexpr bool operator==(const CRect&, const CRect&) = default;
};

} // namespace gui
