#pragma once

#include "limiter/editor/BarMeter.h"

namespace limiter {

/// A moving-coil meter. Its needle swings about a pivot near the left edge, from down and to the right at 0 to up and
/// to the right at 1, and follows the level with a time constant of 0.13 s.
class NeedleMeter : public BarMeter
{
public:
    NeedleMeter(const gui::CRect& size, gui::SharedBitmap face, gui::SharedBitmap overlayImage, gui::CColor colour,
                TickClock tickClock = systemTicks);

    /// Where the needle stands by now, from 0 to 1.
    double needleValue();

    /// The needle's angle for a value, in radians clockwise from pointing right.
    static double angleOf(double value);

    void draw(gui::CDrawContext& context) override;

private:
    void updatePeak() override;
    void drawNeedle(gui::CDrawContext& context);

    gui::SharedBitmap overlay;
    gui::CColor needleColour;
    double needle = 0.0;
    double lastDrawn = -1.0;
    std::int64_t lastStepTick;
};

} // namespace limiter
