#include "platform/gui/win32/Gdi.h"

#include <climits>
#include <new>

namespace gui {

Surface::Surface(int width, int height) : bounds{0, 0, std::max(width, 1), std::max(height, 1)}
{
    const BITMAPINFO layout = describePixels(bounds.width(), bounds.height());
    bitmap.reset(CreateDIBSection(nullptr, &layout, DIB_RGB_COLORS, &bits, nullptr, 0));
    dc.reset(CreateCompatibleDC(nullptr));
    if (!bitmap || !dc)
        throw std::bad_alloc();
    SelectObject(dc.get(), bitmap.get());
}

std::span<Pixel> Surface::getPixels() const
{
    GdiFlush();
    return {static_cast<Pixel*>(bits), static_cast<std::size_t>(bounds.width() * bounds.height())};
}

void Surface::show(HDC device, CPoint corner) const
{
    BitBlt(device, corner.x, corner.y, bounds.width(), bounds.height(), dc.get(), 0, 0, SRCCOPY);
}

BITMAPINFO describePixels(int width, int height)
{
    return {.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                          .biWidth = width,
                          .biHeight = -height,
                          .biPlanes = 1,
                          .biBitCount = sizeof(Pixel) * CHAR_BIT,
                          .biCompression = BI_RGB}};
}

GdiObject<HFONT> makeFont(Font font)
{
    // The ANSI character set makes GDI read 8-bit text as code page 1252 on any system.
    const LOGFONTA description{.lfHeight = -font.size,
                               .lfWeight = font.bold ? FW_BOLD : FW_NORMAL,
                               .lfCharSet = ANSI_CHARSET,
                               .lfQuality = CLEARTYPE_QUALITY,
                               .lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS,
                               .lfFaceName = "Arial"};
    return GdiObject<HFONT>(CreateFontIndirectA(&description));
}

} // namespace gui
