#pragma once

#include "platform/gui/draw/CBitmap.h"
#include "platform/gui/draw/Font.h"

#include <memory>
#include <span>
#include <string_view>

namespace gui {

class Surface;
struct Coverage;

/// How a fill meets the pixels under it.
enum class DrawMode
{
    Blend, ///< Covers them as far as the colour's alpha says.
    Or,    ///< Combines with them bit by bit.
};

/// Draws on an opaque surface in memory. Every operation honours the alpha of its colour or image, and nothing
/// is drawn outside the clip area.
class CDrawContext
{
public:
    /// Narrows the clip area, and optionally moves the origin, until it goes out of scope.
    class Scope
    {
    public:
        /// Both arguments are in the context's present coordinates.
        Scope(CDrawContext& target, const CRect& area, CPoint newOrigin = {});
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        CDrawContext& context;
        CRect savedClip;
        CPoint savedOrigin;
    };

    CDrawContext(const CDrawContext&) = delete;
    CDrawContext& operator=(const CDrawContext&) = delete;

    /// The area that drawing can reach.
    CRect getClipRect() const;

    void fillRect(const CRect& area, CColor colour);

    /// Outlines the area with its outermost pixels.
    void frameRect(const CRect& area, CColor colour);

    /// A smoothed line that includes both end points. Upright and level lines of odd width are sharp.
    void drawLine(CPoint from, CPoint to, CColor colour, int width = 1);
    void drawPolyline(std::span<const CPoint> points, CColor colour, int width = 1);

    /// Fills the inside of a closed outline, which may cross itself.
    void fillPolygon(std::span<const CPoint> corners, CColor colour, DrawMode mode = DrawMode::Blend);

    /// Fills `area` with the part of the image that begins at `source`, as far as the image reaches.
    void drawBitmap(const CBitmap& bitmap, const CRect& area, CPoint source = {}, std::uint8_t alpha = kOpaque);

    /// One line of code page 1252 text, centred vertically and clipped to the area. Text that is too wide is set
    /// smaller, as far as it stays legible.
    void drawString(std::string_view text, const CRect& area, const TextStyle& style);

protected:
    CDrawContext(int width, int height);
    ~CDrawContext();

private:
    friend class COffscreenContext;

    /// The part of an area that can be drawn on, in surface coordinates.
    CRect reachable(const CRect& area) const { return area.movedBy(origin).intersection(clip); }

    /// Hands `blend` each pixel of the area together with the one of the image that falls on it.
    template <typename Blend>
    void transfer(std::span<const Pixel> image, const CRect& imageBounds, const CRect& area, CPoint source,
                  Blend blend);

    void paint(const Coverage& coverage, CColor colour, DrawMode mode);

    std::unique_ptr<Surface> surface;
    CRect clip; ///< In surface coordinates.
    CPoint origin;
};

/// A context with a surface of its own, for pictures that are composed first and blended in afterwards.
/// The frame is double-buffered already, so a view needs none just to avoid flicker.
class COffscreenContext : public CDrawContext
{
public:
    COffscreenContext(int width, int height, CColor background = kBlack);

    /// Fills `area` of the target with the part of this picture that begins at `source`.
    void copyTo(CDrawContext& target, const CRect& area, CPoint source = {}, std::uint8_t alpha = kOpaque) const;

    /// The colour at a point; transparent outside the picture.
    CColor getPixel(CPoint where) const;

    const Surface& getSurface() const { return *surface; }
};

} // namespace gui
