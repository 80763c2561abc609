#pragma once

#include "platform/gui/controls/CControl.h"

#include <cstdint>
#include <functional>

namespace limiter {

constexpr int kTicksPerSecond = 60;

/// Tells the time in the ticks that meters count.
using TickClock = std::function<std::int64_t()>;

std::int64_t systemTicks();

/// A level meter with a decibel scale, whose bar rises at once and falls at a limited speed. It lies along its longer
/// side and grows to the right or upwards.
class BarMeter : public gui::CControl
{
public:
    /// Either image may be null.
    BarMeter(const gui::CRect& size, gui::SharedBitmap bar, gui::SharedBitmap backgroundImage,
             TickClock tickClock = systemTicks);

    /// Takes a level, limited to 0..1, and asks for a redraw if one is due.
    void setMeterValue(float level);

    /// Never below -145.
    static double toDecibels(double level);

    /// Where the bar ends for a level: pixels from the left, or for an upright meter from the top.
    int meterPixels(double level) const;

    void draw(gui::CDrawContext& context) override;

protected:
    /// Decides about the redraw, at most once in a tick.
    virtual void updatePeak();

    std::int64_t now() const { return clock(); }

private:
    bool isHorizontal() const { return getWidth() > getHeight(); }
    int getLength() const { return isHorizontal() ? getWidth() : getHeight(); }
    void moveBar();

    gui::SharedBitmap meterBitmap;
    gui::SharedBitmap background;
    TickClock clock;
    std::int64_t lastUpdateTick;
    std::int64_t lastDrawTick;
    int barLength;   ///< Measured as `meterPixels` measures.
    double fallRate; ///< Pixels in a tick.
};

} // namespace limiter
