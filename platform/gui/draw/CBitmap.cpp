#include "platform/gui/draw/CBitmap.h"

#include "platform/gui/win32/Gdi.h"
#include "platform/system/Resource.h"
#include "platform/system/win32/OwnModule.h"

#include <png.h>

#include <utility>

namespace gui {
namespace {

CBitmap loadWindowsBitmap(int id)
{
    const GdiObject<HBITMAP> bitmap(static_cast<HBITMAP>(
        LoadImageA(sys::ownModule(), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    BITMAP header{};
    if (!bitmap || GetObjectA(bitmap.get(), sizeof header, &header) == 0)
        return {};

    const UniqueHandle<HDC, deleteDeviceContext> dc(CreateCompatibleDC(nullptr));
    BITMAPINFO layout = describePixels(header.bmWidth, header.bmHeight);
    std::vector<Pixel> pixels(header.bmWidth * header.bmHeight);
    if (GetDIBits(dc.get(), bitmap.get(), 0, header.bmHeight, pixels.data(), &layout, DIB_RGB_COLORS) == 0)
        return {};
    for (Pixel& pixel : pixels)
        pixel.alpha = kOpaque;
    return {header.bmWidth, header.bmHeight, std::move(pixels)};
}

/// libpng's state for one file.
struct PngReader : png_image
{
    PngReader() : png_image{.version = PNG_IMAGE_VERSION} {}
    ~PngReader() { png_image_free(this); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;
};

} // namespace

CBitmap::CBitmap(int width, int height, std::vector<Pixel> pixels)
    : bounds{0, 0, width, height}, data(std::move(pixels))
{
    data.resize(width * height);
}

CBitmap::CBitmap(int resourceId)
{
    const auto png = sys::findResource("PNG", resourceId);
    *this = png ? fromPng(std::as_bytes(std::span(*png))) : loadWindowsBitmap(resourceId);
}

CBitmap CBitmap::fromPng(std::span<const std::byte> file)
{
    PngReader reader;
    if (!png_image_begin_read_from_memory(&reader, file.data(), file.size()))
        return {};

    // libpng refuses to finish an image whose size in bytes does not fit 32 bits.
    reader.format = PNG_FORMAT_BGRA;
    std::vector<Pixel> pixels(PNG_IMAGE_SIZE(reader) / sizeof(Pixel));
    if (!png_image_finish_read(&reader, nullptr, pixels.data(), 0, nullptr))
        return {};
    return {static_cast<int>(reader.width), static_cast<int>(reader.height), std::move(pixels)};
}

SharedBitmap loadBitmap(int resourceId)
{
    return std::make_shared<const CBitmap>(resourceId);
}

} // namespace gui
