#include "limiter/editor/NeedleMeter.h"
#include "tests/support/editor/Screenshot.h"

#include <gtest/gtest.h>

#include <cmath>

namespace limiter {
namespace {

gui::SharedBitmap plainImage(int width, int height, gui::Pixel fill)
{
    return std::make_shared<gui::CBitmap>(width, height, std::vector<gui::Pixel>(width * height, fill));
}

class Meters : public testing::Test
{
protected:
    static constexpr gui::Pixel kWhitePixel{255, 255, 255, gui::kOpaque};

    BarMeter makeBar(int width, int height)
    {
        return {{0, 0, width, height}, plainImage(width, height, kWhitePixel), nullptr, clock};
    }

    NeedleMeter makeNeedle(gui::Pixel overlay = {})
    {
        return {{0, 0, 108, 124}, plainImage(108, 124, kWhitePixel), plainImage(40, 124, overlay), gui::kBlack, clock};
    }

    /// Lets some ticks pass, sets the level and counts the pixels of the bar along its length.
    int barAfter(BarMeter& meter, int ticks, float level)
    {
        tick += ticks;
        meter.setMeterValue(level);
        gui::COffscreenContext picture(meter.getWidth(), meter.getHeight());
        meter.draw(picture);
        const bool horizontal = meter.getWidth() > meter.getHeight();
        const auto fromFoot = [&](int length) {
            return horizontal ? gui::CPoint{length, 0} : gui::CPoint{0, meter.getHeight() - 1 - length};
        };
        int length = 0;
        while (picture.getPixel(fromFoot(length)) == gui::kWhite)
            ++length;
        return length;
    }

    std::int64_t tick = 1000;
    TickClock clock = [this] { return tick; };
};

TEST_F(Meters, BarFollowsItsDecibelScale)
{
    const BarMeter meter = makeBar(160, 10);
    const std::pair<double, int> cases[] = {{2.0, 160}, {1.0, 160},  {-0.5, 135}, {0.1, 80},   {0.05, 60},
                                            {0.02, 38}, {0.005, 16}, {0.002, 8},  {0.0009, 0}, {0.0, 0}};
    for (const auto& [level, pixels] : cases)
        EXPECT_EQ(meter.meterPixels(level), pixels) << level;
    EXPECT_EQ(makeBar(10, 160).meterPixels(0.002), 151);
    EXPECT_EQ(BarMeter::toDecibels(0.0), -145.0);
    EXPECT_EQ(BarMeter::toDecibels(1e-9), -145.0);
}

TEST_F(Meters, BarRisesAtOnceAndFallsAtALimitedSpeed)
{
    BarMeter wide = makeBar(320, 4);
    EXPECT_EQ(barAfter(wide, 1, NAN), 0);
    EXPECT_EQ(barAfter(wide, 0, 1.7f), 320);
    EXPECT_EQ(barAfter(wide, 10, 0.0f), 300);
    EXPECT_EQ(barAfter(wide, 100, 0.1f), 160);

    BarMeter upright = makeBar(4, 100);
    EXPECT_EQ(barAfter(upright, 0, -1.0f), 0);
    EXPECT_EQ(barAfter(upright, 0, 1.0f), 100);
    EXPECT_EQ(barAfter(upright, 30, 0.0f), 70) << "never slower than a pixel in a tick";
}

TEST_F(Meters, NeedleApproachesTheLevelByTheClock)
{
    NeedleMeter meter = makeNeedle();
    meter.setMeterValue(1.0f);
    EXPECT_EQ(meter.needleValue(), 0.0);
    tick += 1;
    EXPECT_NEAR(meter.needleValue(), 0.1201, 0.00005);
    tick += 59;
    EXPECT_NEAR(meter.needleValue(), 0.9995, 0.00005);
    tick = 0;
    EXPECT_NEAR(meter.needleValue(), 0.9995, 0.00005) << "when the clock wraps";
}

TEST_F(Meters, NeedleSweepsFromLowerRightToUpperRightUnderTheOverlay)
{
    const std::pair<float, gui::CPoint> tips[] = {{0.0f, {64, 98}}, {0.5f, {80, 62}}, {1.0f, {64, 25}}};
    for (const auto& [level, tip] : tips) {
        NeedleMeter meter = makeNeedle({0, 0, 255, gui::kOpaque});
        meter.setMeterValue(level);
        tick += 10 * kTicksPerSecond;
        gui::COffscreenContext picture(108, 124);
        meter.draw(picture);
        EXPECT_EQ(picture.getPixel({28, 62}), (gui::CColor{255, 0, 0}));
        for (const auto& [otherLevel, otherTip] : tips)
            EXPECT_EQ(picture.getPixel(otherTip), otherTip == tip ? gui::kBlack : gui::kWhite) << level;
    }
}

} // namespace
} // namespace limiter
