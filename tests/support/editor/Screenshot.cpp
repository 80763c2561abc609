#include "tests/support/editor/Screenshot.h"

#include "platform/gui/win32/Gdi.h"

#include <png.h>

#include <optional>
#include <stdexcept>

namespace gui {

std::ostream& operator<<(std::ostream& stream, CColor colour)
{
    return stream << '(' << +colour.red << ", " << +colour.green << ", " << +colour.blue << ')';
}

std::ostream& operator<<(std::ostream& stream, const CRect& area)
{
    return stream << '(' << area.left << ", " << area.top << ", " << area.right << ", " << area.bottom << ')';
}

} // namespace gui

namespace support {

Screenshot::Screenshot(HWND window)
{
    RECT client{};
    if (!GetClientRect(window, &client))
        throw std::runtime_error("there is no window to take a screenshot of");
    extent = {0, 0, client.right, client.bottom};

    const gui::Surface copy(extent.width(), extent.height());
    const HDC screen = GetDC(window);
    BitBlt(copy.getDc(), 0, 0, extent.width(), extent.height(), screen, 0, 0, SRCCOPY);
    ReleaseDC(window, screen);
    for (const gui::Pixel pixel : copy.getPixels())
        pixels.push_back({pixel.blue, pixel.green, pixel.red, gui::kOpaque});
}

gui::CColor Screenshot::at(gui::CPoint point) const
{
    if (!extent.contains(point))
        throw std::out_of_range("the point lies outside the screenshot");
    const gui::Pixel pixel = pixels[point.y * extent.width() + point.x];
    return {pixel.red, pixel.green, pixel.blue};
}

int Screenshot::count(gui::CColor colour, const gui::CRect& area) const
{
    int found = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x)
            found += at({x, y}) == colour;
    }
    return found;
}

gui::CRect Screenshot::differenceFrom(const Screenshot& other) const
{
    std::optional<gui::CRect> changed;
    for (int y = 0; y < extent.bottom; ++y) {
        for (int x = 0; x < extent.right; ++x) {
            const auto pixel = gui::CRect::at({x, y}, 1, 1);
            if (at({x, y}) != other.at({x, y}))
                changed = changed.value_or(pixel).unitedWith(pixel);
        }
    }
    return changed.value_or(gui::CRect{});
}

void Screenshot::savePng(const std::string& path) const
{
    png_image image{.version = PNG_IMAGE_VERSION,
                    .width = static_cast<png_uint_32>(extent.width()),
                    .height = static_cast<png_uint_32>(extent.height()),
                    .format = PNG_FORMAT_BGRA};
    if (!png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr))
        throw std::runtime_error("cannot write " + path + ": " + image.message);
}

} // namespace support
