#pragma once

#include "platform/gui/draw/CColor.h"
#include "platform/gui/draw/Geometry.h"

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace gui {

/// An image with alpha. It is plain memory, so a film strip of any length costs the host no GDI handle.
class CBitmap
{
public:
    /// An image of size zero, which draws nothing.
    CBitmap() = default;

    /// Takes `width` x `height` pixels, the top row first.
    CBitmap(int width, int height, std::vector<Pixel> pixels);

    /// Loads this module's "PNG" resource of that number, or else its Windows bitmap resource.
    /// The image has size zero when there is neither.
    explicit CBitmap(int resourceId);

    /// Decodes a PNG file of any colour type. The image has size zero when the data is damaged.
    static CBitmap fromPng(std::span<const std::byte> file);

    int getWidth() const { return bounds.width(); }
    int getHeight() const { return bounds.height(); }
    const CRect& getBounds() const { return bounds; }
    std::span<const Pixel> getPixels() const { return data; }

private:
    CRect bounds;
    std::vector<Pixel> data;
};

/// Views share their images, which then live as long as any view that draws them.
using SharedBitmap = std::shared_ptr<const CBitmap>;

/// The image of a resource, ready to be shared. Never null.
SharedBitmap loadBitmap(int resourceId);

} // namespace gui
