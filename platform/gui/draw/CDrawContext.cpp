#include "platform/gui/draw/CDrawContext.h"

#include "platform/gui/draw/Lettering.h"
#include "platform/gui/draw/Raster.h"
#include "platform/gui/win32/Gdi.h"

#include <array>

namespace gui {
namespace {

constexpr std::uint8_t scale(unsigned amount, unsigned factor)
{
    return static_cast<std::uint8_t>((amount * factor + kOpaque / 2) / kOpaque);
}

constexpr std::uint8_t mix(unsigned under, unsigned over, unsigned alpha)
{
    return static_cast<std::uint8_t>((under * (kOpaque - alpha) + over * alpha + kOpaque / 2) / kOpaque);
}

inline void cover(Pixel& under, Pixel over, std::uint8_t alpha)
{
    if (alpha == kOpaque)
        under = over;
    else if (alpha != 0)
        under = {mix(under.blue, over.blue, alpha), mix(under.green, over.green, alpha),
                 mix(under.red, over.red, alpha)};
}

constexpr Pixel toPixel(CColor colour)
{
    return {colour.blue, colour.green, colour.red, colour.alpha};
}

/// The pixels of row `y` of an image that lie in the area's columns.
template <typename Element>
std::span<Element> rowOf(std::span<Element> image, const CRect& imageBounds, const CRect& area, int y)
{
    return image.subspan((y - imageBounds.top) * imageBounds.width() + area.left - imageBounds.left, area.width());
}

} // namespace

CDrawContext::Scope::Scope(CDrawContext& target, const CRect& area, CPoint newOrigin)
    : context(target), savedClip(target.clip), savedOrigin(target.origin)
{
    context.clip = context.reachable(area);
    context.origin = context.origin + newOrigin;
}

CDrawContext::Scope::~Scope()
{
    context.clip = savedClip;
    context.origin = savedOrigin;
}

CDrawContext::CDrawContext(int width, int height)
    : surface(std::make_unique<Surface>(width, height)), clip(surface->getBounds())
{}

CDrawContext::~CDrawContext() = default;

CRect CDrawContext::getClipRect() const
{
    return clip.movedBy(CPoint{} - origin);
}

void CDrawContext::fillRect(const CRect& area, CColor colour)
{
    const CRect target = reachable(area);
    if (target.isEmpty())
        return;
    const auto pixels = surface->getPixels();
    for (int y = target.top; y < target.bottom; ++y) {
        for (Pixel& pixel : rowOf(pixels, surface->getBounds(), target, y))
            cover(pixel, toPixel(colour), colour.alpha);
    }
}

void CDrawContext::frameRect(const CRect& area, CColor colour)
{
    if (area.isEmpty())
        return;
    // The four sides share no pixel, so that a translucent outline is even.
    const CRect inner = area.inset(1, 1);
    fillRect({area.left, area.top, area.right, inner.top}, colour);
    fillRect({area.left, std::max(inner.top, inner.bottom), area.right, area.bottom}, colour);
    fillRect({area.left, inner.top, inner.left, inner.bottom}, colour);
    fillRect({std::max(inner.left, inner.right), inner.top, area.right, inner.bottom}, colour);
}

void CDrawContext::drawLine(CPoint from, CPoint to, CColor colour, int width)
{
    drawPolyline(std::array{from, to}, colour, width);
}

void CDrawContext::drawPolyline(std::span<const CPoint> points, CColor colour, int width)
{
    paint(coverPolyline(points, width, getClipRect()), colour, DrawMode::Blend);
}

void CDrawContext::fillPolygon(std::span<const CPoint> corners, CColor colour, DrawMode mode)
{
    paint(coverPolygon(corners, getClipRect()), colour, mode);
}

void CDrawContext::paint(const Coverage& coverage, CColor colour, DrawMode mode)
{
    const CRect target = coverage.area.movedBy(origin);
    const auto pixels = surface->getPixels();
    auto amount = coverage.amounts.begin();
    for (int y = target.top; y < target.bottom; ++y) {
        for (Pixel& pixel : rowOf(pixels, surface->getBounds(), target, y)) {
            Pixel ink = toPixel(colour);
            if (mode == DrawMode::Or) {
                ink.blue |= pixel.blue;
                ink.green |= pixel.green;
                ink.red |= pixel.red;
            }
            cover(pixel, ink, scale(*amount++, colour.alpha));
        }
    }
}

template <typename Blend>
void CDrawContext::transfer(std::span<const Pixel> image, const CRect& imageBounds, const CRect& area, CPoint source,
                            Blend blend)
{
    const CRect placedImage = imageBounds.movedBy(origin + area.topLeft() - source);
    const CRect target = reachable(area).intersection(placedImage);
    if (target.isEmpty())
        return;
    const auto pixels = surface->getPixels();
    for (int y = target.top; y < target.bottom; ++y) {
        auto over = rowOf(image, placedImage, target, y).begin();
        for (Pixel& under : rowOf(pixels, surface->getBounds(), target, y))
            blend(under, *over++);
    }
}

void CDrawContext::drawBitmap(const CBitmap& bitmap, const CRect& area, CPoint source, std::uint8_t alpha)
{
    transfer(bitmap.getPixels(), bitmap.getBounds(), area, source,
             [alpha](Pixel& under, Pixel over) { cover(under, over, scale(over.alpha, alpha)); });
}

void CDrawContext::drawString(std::string_view text, const CRect& area, const TextStyle& style)
{
    paint(coverText(text, style, area, getClipRect()), style.colour, DrawMode::Blend);
}

COffscreenContext::COffscreenContext(int width, int height, CColor background) : CDrawContext(width, height)
{
    fillRect(clip, background);
}

void COffscreenContext::copyTo(CDrawContext& target, const CRect& area, CPoint source, std::uint8_t alpha) const
{
    // GDI does not keep up the alpha bytes of a surface, so they are not looked at.
    target.transfer(surface->getPixels(), surface->getBounds(), area, source,
                    [alpha](Pixel& under, Pixel over) { cover(under, over, alpha); });
}

CColor COffscreenContext::getPixel(CPoint where) const
{
    if (!surface->getBounds().contains(where))
        return kTransparent;
    const Pixel pixel = surface->getPixels()[where.y * surface->getBounds().width() + where.x];
    return {pixel.red, pixel.green, pixel.blue};
}

} // namespace gui
