#include "reverb/editor/controls/ReverbSlider.h"

#include <array>
#include <cstdlib>

namespace reverb {

namespace {

constexpr int kMarkerColumnWidth = 8;
constexpr int kMarkerX = 6;
constexpr int kArrowSize = 3;
constexpr gui::CColor kMarkerColour{255, 255, 255, 95};
constexpr int kFaintestMarker = 32;

constexpr int kTrackLeft = 9;
constexpr int kTrackMargin = 5;
constexpr std::uint8_t kTrackStrength = 128;

} // namespace

CReverbSlider::CReverbSlider(const gui::CRect& size, gui::CControlListener* controlListener, int controlTag,
                             gui::SharedBitmap handleImage, gui::SharedBitmap trackImage, Origin trackOrigin)
    : CSlider({size.left - kMarkerColumnWidth, size.top, size.right, size.bottom}, controlListener, controlTag,
              handleImage->getBounds().movedBy({kMarkerColumnWidth, 0})),
      handleBitmap(std::move(handleImage)), trackBitmap(std::move(trackImage)), origin(trackOrigin)
{}

void CReverbSlider::draw(gui::CDrawContext& context)
{
    const gui::CRect handleRect = getHandleRect(1.0f - getValue());
    const int handleRow = getMarkerRow(getValue());
    const int defaultRow = getMarkerRow(getDefaultValue());

    gui::COffscreenContext glow(getWidth(), getHeight());
    if (handleRow != defaultRow) {
        const std::array<gui::CPoint, 3> bracket{
            {{kMarkerX, defaultRow}, {kMarkerX, handleRow}, {kMarkerColumnWidth, handleRow}}};
        glow.drawPolyline(bracket, kMarkerColour);
    }
    const gui::CRect lit = getLitTrack(handleRect);
    glow.drawBitmap(*trackBitmap, lit, {0, lit.top});
    glow.copyTo(context, {kMarkerColumnWidth, 0, getWidth(), getHeight()}, {kMarkerColumnWidth, 0}, kTrackStrength);
    glow.copyTo(context, {0, 0, kMarkerColumnWidth, getHeight()}, {},
                getMarkerBrightness(std::abs(defaultRow - handleRow)));

    const std::array<gui::CPoint, 3> arrow{{{kMarkerX - kArrowSize, defaultRow - kArrowSize},
                                            {kMarkerX, defaultRow},
                                            {kMarkerX - kArrowSize, defaultRow + kArrowSize}}};
    context.fillPolygon(arrow, kMarkerColour);
    context.drawBitmap(*handleBitmap, handleRect);
}

gui::CRect CReverbSlider::getLitTrack(const gui::CRect& handleRect) const
{
    const int right = handleRect.right - kTrackMargin;
    const int bottom = getHeight() - kTrackMargin;
    if (origin == Origin::Bottom)
        return {kTrackLeft, handleRect.bottom, right, bottom};
    const int middle = bottom / 2 + 1;
    return {kTrackLeft, std::min(handleRect.bottom, middle), right, std::max(handleRect.top, middle)};
}

int CReverbSlider::getMarkerRow(float markedValue) const
{
    return getHandleRect(1.0f - markedValue).top + (handleBitmap->getHeight() - 1) / 2;
}

std::uint8_t CReverbSlider::getMarkerBrightness(int distance) const
{
    const int halfTravel = (getHeight() - handleBitmap->getHeight()) / 2;
    return static_cast<std::uint8_t>(std::max(gui::kOpaque * (halfTravel - distance) / halfTravel, kFaintestMarker));
}

} // namespace reverb
