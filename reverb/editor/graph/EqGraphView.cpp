#include "reverb/editor/graph/EqGraphView.h"

#include <cmath>

namespace reverb {
namespace {

constexpr gui::CColor kBandColours[kEqBandCount] = {
    {0, 0, 192}, {0, 128, 0}, {198, 16, 16}, {211, 140, 29}, {255, 255, 0}};
constexpr std::uint8_t kFillAlpha = 128;

constexpr gui::CPoint kHandleCentre{4, 4};
constexpr std::uint8_t kOutHandleAlpha = 192;
constexpr gui::CColor kSelectionColour{127, 127, 127};

/// A frame warns of any scale but the normal one.
struct ScaleFrame
{
    double scale;
    gui::CColor colour;
};
constexpr ScaleFrame kScaleFrames[] = {{6, {198, 16, 16}}, {40, {0, 128, 0}}, {80, {0, 0, 192}}};

} // namespace

CEqGraphView::CEqGraphView(const gui::CRect& size, GraphListener& graphListener, gui::SharedBitmap editorBackground,
                           gui::SharedBitmap handleImages)
    : CView(size), listener(graphListener), background(std::move(editorBackground)), handles(std::move(handleImages)),
      axes(size.height()), picture(size.width(), size.height())
{}

void CEqGraphView::setBandControls(EqPosition position, const BandControls& controls)
{
    bands[static_cast<int>(position)].controls = controls;
}

void CEqGraphView::setGraphScale(double decibels)
{
    axes.setGraphScale(decibels);
    setDirty();
}

void CEqGraphView::setFilling(bool filled)
{
    filling = filled;
    setDirty();
}

void CEqGraphView::updateFromEffect(const GraphData& data)
{
    const bool rateChanged = data.sampleRate != axes.getSampleRate();
    axes.setSampleRate(data.sampleRate);
    for (int index = 0; index < kEqBandCount; ++index) {
        Band& band = bands[index];
        if (rateChanged || band.state.filter != data.bands[index].filter)
            band.response = axes.computeBandResponse(data.bands[index].filter);
        band.state = data.bands[index];
    }
    setDirty();
}

gui::CPoint CEqGraphView::getHandlePoint(const Band& band) const
{
    const EqSettings& settings = band.state.settings;
    const int x = axes.frequencyToX(settings.frequency);
    const double onCurve = band.response[std::clamp(x, 0, GraphAxes::kPoints - 1)];
    const bool followsCurve = settings.type != EqType::Bump && std::abs(onCurve) >= std::abs(settings.gainDb);
    return {x, axes.gainToY(followsCurve ? onCurve : settings.gainDb)};
}

gui::CRect CEqGraphView::getHandleRect(const Band& band) const
{
    // The axis ends a little beyond the view's right edge, where a handle could not be reached.
    const int side = handles->getWidth();
    const gui::CPoint corner = getHandlePoint(band) - kHandleCentre;
    return gui::CRect::at({std::min(corner.x, getWidth() - side), corner.y}, side, side);
}

std::vector<gui::CPoint> CEqGraphView::toPoints(const GraphAxes::Response& response) const
{
    std::vector<gui::CPoint> points;
    for (const double decibels : response)
        points.push_back({static_cast<int>(points.size()), axes.gainToY(decibels)});
    return points;
}

void CEqGraphView::draw(gui::CDrawContext& context)
{
    picture.drawBitmap(*background, getBounds(), getViewSize().topLeft());
    drawBackdrop(picture);
    picture.copyTo(context, getBounds());
    if (showsFlatResponse() || std::ranges::any_of(bands, [](const Band& band) { return band.state.settings.in; }))
        drawCurves(context);
    drawHandles(context);
}

void CEqGraphView::drawCurves(gui::CDrawContext& context)
{
    if (filling)
        fillBands(context);
    for (const ScaleFrame& frame : kScaleFrames) {
        if (frame.scale == axes.getGraphScale())
            context.frameRect(getBounds(), frame.colour);
    }

    GraphAxes::Response sum{};
    for (int index = 0; index < kEqBandCount; ++index) {
        const Band& band = bands[index];
        if (!band.state.settings.in)
            continue;
        std::ranges::transform(sum, band.response, sum.begin(), std::plus());
        if (!filling)
            context.drawPolyline(toPoints(band.response), kBandColours[index]);
    }
    context.drawPolyline(toPoints(sum), gui::kBlack);
}

// The picture holds a copy of what is in the view, so blending it in changes nothing outside the bands' areas.
void CEqGraphView::fillBands(gui::CDrawContext& context)
{
    std::array<std::vector<gui::CPoint>, kEqBandCount> areas;
    const int centreLine = axes.gainToY(0);
    for (int index = 0; index < kEqBandCount; ++index) {
        if (!bands[index].state.settings.in)
            continue;
        areas[index] = toPoints(bands[index].response);
        // 0 dB lies between two rows. The faintest boost reaches the upper one, and would tint it from end to end.
        for (gui::CPoint& point : areas[index]) {
            if (point.y == centreLine - 1)
                point.y = centreLine;
        }
        areas[index].insert(areas[index].end(), {{GraphAxes::kPoints - 1, centreLine}, {0, centreLine}});
        picture.fillPolygon(areas[index], gui::kBlack);
    }
    for (int index = 0; index < kEqBandCount; ++index)
        picture.fillPolygon(areas[index], kBandColours[index], gui::DrawMode::Or);
    picture.copyTo(context, getBounds(), {}, kFillAlpha);
}

void CEqGraphView::drawHandles(gui::CDrawContext& context) const
{
    for (int index = 0; index < kEqBandCount; ++index) {
        const gui::CRect area = getHandleRect(bands[index]);
        context.drawBitmap(*handles, area, {0, (index + 1) * area.height()},
                           bands[index].state.settings.in ? gui::kOpaque : kOutHandleAlpha);
        if (drag && drag->band == index)
            context.frameRect(area, kSelectionColour);
    }
}

} // namespace reverb
