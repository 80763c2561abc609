#include "platform/gui/draw/CDrawContext.h"
#include "tests/support/editor/Screenshot.h"

#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <climits>

namespace gui {
namespace {

constexpr CColor kRed{255, 0, 0};

/// The picture as rows of text: '#' for white, '.' for black and '+' for anything else.
std::vector<std::string> rowsOf(const COffscreenContext& picture)
{
    std::vector<std::string> rows(picture.getClipRect().height());
    for (int y = 0; y < std::ssize(rows); ++y) {
        for (int x = 0; x < picture.getClipRect().width(); ++x) {
            const CColor colour = picture.getPixel({x, y});
            rows[y] += colour == kWhite ? '#' : colour == kBlack ? '.' : '+';
        }
    }
    return rows;
}

/// The smallest rectangle round everything that is not black.
CRect inkOf(const COffscreenContext& picture)
{
    CRect ink{INT_MAX, INT_MAX, 0, 0};
    for (int y = 0; y < picture.getClipRect().bottom; ++y) {
        for (int x = 0; x < picture.getClipRect().right; ++x) {
            if (picture.getPixel({x, y}) != kBlack)
                ink = ink.unitedWith(CRect::at({x, y}, 1, 1));
        }
    }
    return ink;
}

TEST(Bitmap, LoadsBothKindsOfResourceAndOnlyPngKeepsAlpha)
{
    const CBitmap png(1);
    const CBitmap windowsBitmap(2);
    ASSERT_EQ(png.getBounds(), (CRect{0, 0, 3, 2}));
    ASSERT_EQ(windowsBitmap.getBounds(), (CRect{0, 0, 3, 2}));

    COffscreenContext picture(6, 2, kWhite);
    picture.drawBitmap(png, {0, 0, 3, 2});
    picture.drawBitmap(windowsBitmap, {3, 0, 6, 2});
    EXPECT_EQ(picture.getPixel({0, 0}), kRed);
    EXPECT_EQ(picture.getPixel({1, 0}), kWhite);
    EXPECT_EQ(picture.getPixel({2, 1}), (CColor{127, 127, 255}));
    EXPECT_EQ(picture.getPixel({3, 0}), kRed);
    EXPECT_EQ(picture.getPixel({4, 0}), kBlack);
    EXPECT_EQ(picture.getPixel({5, 1}), (CColor{0, 0, 128}));
}

TEST(Bitmap, HasSizeZeroWhenItIsMissingOrCutShort)
{
    EXPECT_TRUE(CBitmap(3).getBounds().isEmpty());

    constexpr std::array<png_byte, 4> kGreys{0, 80, 160, 240};
    png_image image{.version = PNG_IMAGE_VERSION, .width = 2, .height = 2, .format = PNG_FORMAT_GRAY};
    std::array<std::byte, 256> buffer{};
    png_alloc_size_t size = buffer.size();
    ASSERT_TRUE(png_image_write_to_memory(&image, buffer.data(), &size, 0, kGreys.data(), 0, nullptr));

    const auto file = std::span(buffer).first(size);
    EXPECT_EQ(CBitmap::fromPng(file).getPixels()[2].green, 160);
    constexpr std::size_t kClosingChunkSize = 12;
    for (std::size_t length = 0; length < size - kClosingChunkSize; ++length)
        EXPECT_TRUE(CBitmap::fromPng(file.first(length)).getBounds().isEmpty()) << length;
}

TEST(DrawContext, TakesImagesFromTheirSourcePointAndStopsAtTheirEdgeAndAtTheClip)
{
    const CBitmap white(3, 3, std::vector<Pixel>(9, {255, 255, 255, kOpaque}));
    COffscreenContext picture(8, 3);
    picture.drawBitmap(white, {-1, 0, 8, 3}, {1, 1});
    {
        const CDrawContext::Scope scope(picture, {4, 1, 6, 9}, {3, 0});
        picture.drawBitmap(white, {0, 0, 9, 9});
    }
    picture.drawBitmap(white, {7, 0, 99, 1}, {}, 128);
    picture.drawBitmap(CBitmap(), {0, 0, 8, 3});
    EXPECT_EQ(rowsOf(picture), (std::vector<std::string>{"#......+", "#...##..", "....##.."}));
}

TEST(DrawContext, DrawsSharpLinesAndEvenOutlinesAndSurvivesPointsFarOutside)
{
    COffscreenContext picture(9, 5);
    picture.drawPolyline(std::array<CPoint, 3>{{{1, 0}, {3, 0}, {3, INT_MAX}}}, kWhite);
    picture.drawLine({7, INT_MIN}, {7, INT_MAX}, kWhite, 3);
    picture.drawLine({-50, -50}, {-9, 70}, kWhite);
    EXPECT_EQ(rowsOf(picture),
              (std::vector<std::string>{".###..###", "...#..###", "...#..###", "...#..###", "...#..###"}));

    COffscreenContext outline(3, 3);
    outline.frameRect({0, 0, 3, 3}, {255, 255, 255, 100});
    EXPECT_EQ(rowsOf(outline), (std::vector<std::string>{"+++", "+.+", "+++"}));
    EXPECT_EQ(outline.getPixel({0, 0}), outline.getPixel({1, 0}));
}

TEST(DrawContext, CombinesFillsOffScreenAndBlendsThemIn)
{
    COffscreenContext layer(10, 4);
    layer.fillPolygon(std::array<CPoint, 4>{{{0, 0}, {5, 0}, {5, 4}, {0, 4}}}, {0, 128, 0}, DrawMode::Or);
    layer.fillPolygon(std::array<CPoint, 3>{{{3, -9000}, {9, 4}, {3, 4}}}, {0, 0, 192}, DrawMode::Or);
    EXPECT_EQ(layer.getPixel({1, 1}), (CColor{0, 128, 0}));
    EXPECT_EQ(layer.getPixel({4, 1}), (CColor{0, 128, 192}));
    EXPECT_EQ(layer.getPixel({8, 1}), (CColor{0, 0, 192}));
    EXPECT_EQ(layer.getPixel({9, 1}), kBlack);

    COffscreenContext picture(2, 1, kWhite);
    layer.copyTo(picture, {1, 0, 2, 1}, {4, 1}, 128);
    EXPECT_EQ(picture.getPixel({0, 0}), kWhite);
    EXPECT_EQ(picture.getPixel({1, 0}), (CColor{127, 191, 223}));
}

TEST(DrawContext, AlignsTextAndShrinksItToFit)
{
    const auto ink = [](const char* text, int width, Alignment alignment) {
        COffscreenContext picture(120, 30);
        picture.drawString(text, CRect::at({10, 10}, width, 10), {kFont5, kWhite, alignment});
        return inkOf(picture);
    };
    EXPECT_NEAR(ink("808", 100, Alignment::Left).left, 10, 1);
    EXPECT_NEAR(ink("808", 100, Alignment::Right).right, 110, 1);
    EXPECT_NEAR(ink("808", 100, Alignment::Centre).centre().x, 60, 1);
    EXPECT_GT(ink("808", 100, Alignment::Centre).top, 10);
    EXPECT_LT(ink("808", 100, Alignment::Centre).bottom, 20);

    const int tooNarrow = ink("nnnnnnnl", 100, Alignment::Left).width() - 4;
    EXPECT_LT(ink("nnnnnnnl", tooNarrow, Alignment::Left).top, ink("n", 100, Alignment::Left).top) << "the l is there";
}

} // namespace
} // namespace gui
