#include "platform/gui/draw/Lettering.h"

#include "platform/gui/win32/Gdi.h"

#include <cmath>

namespace gui {
namespace {

/// Text is set in dots, this many to each side of a pixel.
constexpr int kDots = 4;

constexpr Font kSmallestLegibleFont{8};
constexpr double kCapitalHeightPerEm = 0.72;

/// Strokes are thinner than a pixel, and would look faint if they were given no more ink than they cover.
constexpr double kInkGain = 1.3;

constexpr Font inDots(Font font)
{
    return {font.size * kDots, font.bold};
}

int measure(std::string_view text, Font font)
{
    const UniqueHandle<HDC, deleteDeviceContext> dc(CreateCompatibleDC(nullptr));
    const auto handle = makeFont(font);
    const Selection selection(dc.get(), handle.get());
    SIZE extent{};
    GetTextExtentPoint32A(dc.get(), text.data(), static_cast<int>(text.size()), &extent);
    return extent.cx;
}

int indentFor(int slack, Alignment alignment)
{
    // Text that is too wide even at its smallest keeps its beginning.
    if (alignment == Alignment::Left || slack < 0)
        return 0;
    return alignment == Alignment::Centre ? slack / 2 : slack;
}

void writeInWhite(const Surface& sheet, std::string_view text, Font font, CPoint baselineStart)
{
    const HDC dc = sheet.getDc();
    const auto handle = makeFont(font);
    const Selection selection(dc, handle.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_LEFT | TA_BASELINE);
    SetTextColor(dc, toColorRef(kWhite));
    TextOutA(dc, baselineStart.x, baselineStart.y, text.data(), static_cast<int>(text.size()));
}

std::vector<std::uint8_t> scaleDown(const Surface& sheet)
{
    const int width = sheet.getBounds().width() / kDots;
    std::vector<int> sums(width * sheet.getBounds().height() / kDots);
    auto dot = sheet.getPixels().begin();
    for (int y = 0; y < sheet.getBounds().height(); ++y) {
        for (int x = 0; x < sheet.getBounds().width(); ++x)
            sums[y / kDots * width + x / kDots] += dot++->green;
    }
    std::vector<std::uint8_t> amounts(sums.size());
    std::ranges::transform(sums, amounts.begin(), [](int sum) {
        return static_cast<std::uint8_t>(std::min<double>(sum * kInkGain / (kDots * kDots), kOpaque));
    });
    return amounts;
}

} // namespace

int getStringWidth(std::string_view text, Font font)
{
    return (measure(text, inDots(font)) + kDots - 1) / kDots;
}

Coverage coverText(std::string_view text, const TextStyle& style, const CRect& box, const CRect& clip)
{
    const CRect area = box.intersection(clip);
    if (text.empty() || area.isEmpty())
        return {};

    const int room = box.width() * kDots;
    Font font = inDots(style.font);
    int width = measure(text, font);
    while (width > room && font.size > inDots(kSmallestLegibleFont).size) {
        --font.size;
        width = measure(text, font);
    }

    // Centring the capitals, not the whole cell, lets figures fit a field that is no taller than the font.
    // They are sharpest when they stand on the edge of a pixel.
    const int baseline = static_cast<int>(std::lround((box.height() + font.size * kCapitalHeightPerEm / kDots) / 2));
    const CPoint start = box.topLeft() + CPoint{0, baseline} - area.topLeft();
    const Surface sheet(area.width() * kDots, area.height() * kDots);
    writeInWhite(sheet, text, font, {start.x * kDots + indentFor(room - width, style.alignment), start.y * kDots});
    return {area, scaleDown(sheet)};
}

} // namespace gui
