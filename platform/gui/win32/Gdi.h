#pragma once

#include "platform/gui/draw/Font.h"
#include "platform/gui/draw/Geometry.h"

#include <windows.h>

#include <memory>
#include <span>
#include <type_traits>

namespace gui {

template <typename Handle, auto release>
struct HandleReleaser
{
    void operator()(Handle handle) const { release(handle); }
};

/// Owns a Win32 handle that `release` gives back.
template <typename Handle, auto release>
using UniqueHandle = std::unique_ptr<std::remove_pointer_t<Handle>, HandleReleaser<Handle, release>>;

inline void deleteGdiObject(HGDIOBJ object)
{
    DeleteObject(object);
}

inline void deleteDeviceContext(HDC dc)
{
    DeleteDC(dc);
}

template <typename Handle>
using GdiObject = UniqueHandle<Handle, deleteGdiObject>;

/// Keeps an object selected into a device context until it goes out of scope.
class Selection
{
public:
    Selection(HDC target, HGDIOBJ object) : dc(target), previous(SelectObject(target, object)) {}
    ~Selection() { SelectObject(dc, previous); }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

private:
    HDC dc;
    HGDIOBJ previous;
};

/// The answer to a window's WM_PAINT, for as long as it is in scope.
class Painting
{
public:
    explicit Painting(HWND target) : window(target) { BeginPaint(window, &state); }
    ~Painting() { EndPaint(window, &state); }
    Painting(const Painting&) = delete;
    Painting& operator=(const Painting&) = delete;

    HDC getDc() const { return state.hdc; }

private:
    HWND window;
    PAINTSTRUCT state{};
};

/// Pixels that both GDI and our own code can draw on.
class Surface
{
public:
    /// Throws `std::bad_alloc` when GDI has no room for it.
    Surface(int width, int height);

    const CRect& getBounds() const { return bounds; }
    HDC getDc() const { return dc.get(); }

    /// The top row first. Waits for GDI to finish what it was asked to draw.
    std::span<Pixel> getPixels() const;

    /// Puts the whole picture on a device, its top-left corner at `corner`.
    void show(HDC device, CPoint corner = {}) const;

private:
    CRect bounds;
    void* bits = nullptr;
    GdiObject<HBITMAP> bitmap;
    UniqueHandle<HDC, deleteDeviceContext> dc; // Goes before the bitmap, which is selected into it.
};

/// Describes rows of `Pixel`, the top one first.
BITMAPINFO describePixels(int width, int height);

GdiObject<HFONT> makeFont(Font font);

constexpr COLORREF toColorRef(CColor colour)
{
    return RGB(colour.red, colour.green, colour.blue);
}

constexpr RECT toWin32(const CRect& area)
{
    return {area.left, area.top, area.right, area.bottom};
}

} // namespace gui
