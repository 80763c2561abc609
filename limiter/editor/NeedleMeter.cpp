#include "limiter/editor/NeedleMeter.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace limiter {
namespace {

constexpr double kApproachPerSecond = 7.67528;
constexpr double kRedrawThreshold = 0.005;

constexpr double kAngleAtRest = std::numbers::pi / 4.0;
constexpr double kAngleAtFull = -std::numbers::pi / 4.0;
constexpr gui::CPoint kPivot{28, 62};
constexpr double kNeedleLength = 52.0;
constexpr double kHalfWidthAtPivot = 1.25;

double roundHalfUp(double number)
{
    return std::floor(number + 0.5);
}

} // namespace

NeedleMeter::NeedleMeter(const gui::CRect& size, gui::SharedBitmap face, gui::SharedBitmap overlayImage,
                         gui::CColor colour, TickClock tickClock)
    : BarMeter(size, nullptr, std::move(face), std::move(tickClock)), overlay(std::move(overlayImage)),
      needleColour(colour), lastStepTick(now())
{}

double NeedleMeter::needleValue()
{
    // The system's clock wraps every 49 days, which shows as one step backwards.
    const std::int64_t tick = now();
    const auto elapsed = std::max<std::int64_t>(tick - std::exchange(lastStepTick, tick), 0);
    const double seconds = static_cast<double>(elapsed) / kTicksPerSecond;
    needle += (getValue() - needle) * (1.0 - std::exp(-kApproachPerSecond * seconds));
    return needle;
}

double NeedleMeter::angleOf(double value)
{
    return std::lerp(kAngleAtRest, kAngleAtFull, value);
}

void NeedleMeter::updatePeak()
{
    if (const double value = needleValue(); std::abs(value - lastDrawn) > kRedrawThreshold) {
        lastDrawn = value;
        setDirty();
    }
}

void NeedleMeter::draw(gui::CDrawContext& context)
{
    BarMeter::draw(context);
    drawNeedle(context);
    context.drawBitmap(*overlay, getBounds());
}

void NeedleMeter::drawNeedle(gui::CDrawContext& context)
{
    const double fromUpright = angleOf(needleValue()) + std::numbers::pi / 2.0;
    const double sine = std::sin(fromUpright);
    const double cosine = std::cos(fromUpright);
    const double acrossX = roundHalfUp(kHalfWidthAtPivot * cosine);
    const double acrossY = roundHalfUp(kHalfWidthAtPivot * sine);
    const auto point = [&](double along, double across) {
        return gui::CPoint{static_cast<int>(kPivot.x + along * sine + across * acrossX),
                           static_cast<int>(kPivot.y - along * cosine + across * acrossY)};
    };

    // An outline that narrows to half its width at the tip, and then its centre line.
    const std::array path{point(0, 1), point(kNeedleLength, 0.5), point(kNeedleLength, -0.5), point(0, -1), point(0, 1),
                          point(0, 0), point(kNeedleLength, 0)};
    context.fillPolygon(std::span(path).first<4>(), needleColour);
    context.drawPolyline(path, needleColour);
}

} // namespace limiter
