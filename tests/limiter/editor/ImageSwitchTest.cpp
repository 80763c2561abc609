#include "limiter/editor/ImageSwitch.h"

#include "limiter/editor/LimiterEditor.h"
#include "limiter/effect/LimiterEffect.h"
#include "limiter/effect/Parameters.h"

#include <gtest/gtest.h>

namespace limiter {
namespace {

class Switch : public testing::Test
{
protected:
    /// Each frame is one pixel, whose red is its number.
    ImageSwitch make(int tag, std::uint8_t frames)
    {
        std::vector<gui::Pixel> pixels;
        for (std::uint8_t frame = 0; frame < frames; ++frame)
            pixels.push_back({.red = frame, .alpha = gui::kOpaque});
        return {{0, 0, 1, 1}, editor, tag, std::make_shared<gui::CBitmap>(frames, 1, pixels), frames};
    }

    static int frameOf(ImageSwitch& control)
    {
        gui::COffscreenContext picture(1, 1, gui::kWhite);
        control.draw(picture);
        return picture.getPixel({}).red;
    }

    std::unique_ptr<LimiterEffect> effect = createEffectInstance(nullptr);
    LimiterEditor editor{*effect};
};

TEST_F(Switch, ShowsItsFirstFrameOnlyForNothingAtAll)
{
    ImageSwitch control = make(gui::kNoTag, 6);
    for (const auto& [value, frame] : {std::pair{-1.0f, 0}, {0.0f, 0}, {0.1f, 1}, {0.6f, 3}, {1.0f, 5}, {9.0f, 5}}) {
        control.setValue(value);
        EXPECT_EQ(frameOf(control), frame) << value;
    }
}

TEST_F(Switch, WithTwoFramesGoesOnUnlessItIsOn)
{
    ImageSwitch control = make(kType, 2);
    control.setValue(0.3f);
    control.mouse({.left = true});
    EXPECT_EQ(effect->getIntegerParameter(kType), kLimiter);
    control.mouse({.right = true});
    control.mouse({.left = true});
    EXPECT_EQ(effect->getParameter(kType), 0.0f);

    // Where the Limiter mark puts it: not fully on, but on all the same.
    effect->setParameter(kType, effect->valueToNormalized(kType, kLimiter));
    control.setValue(effect->getParameter(kType));
    control.mouse({.left = true});
    EXPECT_EQ(effect->getParameter(kType), 0.0f);
}

TEST_F(Switch, WithAParameterShowsTheTypeThatRunsAndAClickChangesBoth)
{
    ImageSwitch control = make(kType, 2);
    // The kernel takes the Limiter only from about 0.9802, where the value and its stretch of a hundredth reach one.
    const std::pair<float, int> cases[] = {
        {0.0f, kCompressor},  {1e-6f, kCompressor}, {0.3f, kCompressor}, {0.5f, kCompressor},
        {0.98f, kCompressor}, {0.9802f, kLimiter},  {0.99f, kLimiter},   {1.0f, kLimiter},
    };
    for (const auto& [value, type] : cases) {
        effect->setParameter(kType, value);
        control.setValue(effect->getParameter(kType));
        EXPECT_EQ(effect->getIntegerParameter(kType), type) << value;
        EXPECT_EQ(frameOf(control), type) << value;

        control.mouse({.left = true});
        EXPECT_EQ(effect->getIntegerParameter(kType), 1 - type) << value;
        EXPECT_EQ(frameOf(control), 1 - type) << value;
    }
}

TEST_F(Switch, WithMoreFramesStepsBothWaysAndWraps)
{
    ImageSwitch control = make(gui::kNoTag, 6);
    std::vector<int> states;
    control.setCallback([&](int state) { states.push_back(state); });
    control.setState(4);
    for (const gui::MouseEvent click :
         {gui::MouseEvent{.left = true}, {.left = true}, {.left = true, .shift = true}, {.left = true, .alt = true}}) {
        control.mouse(click);
        EXPECT_EQ(frameOf(control), states.back());
    }
    EXPECT_FALSE(control.onWheel({}, 1.0f));
    EXPECT_EQ(states, (std::vector{5, 0, 5, 4}));
}

TEST_F(Switch, WithAParameterStepsThroughItsRealValues)
{
    ImageSwitch control = make(kRecovery, 7);
    EXPECT_TRUE(control.onWheel({}, 1.0f));
    EXPECT_EQ(effect->getIntegerParameter(kRecovery), 5);
    EXPECT_TRUE(control.onWheel({}, -1.0f));
    EXPECT_EQ(effect->getIntegerParameter(kRecovery), 4);
}

} // namespace
} // namespace limiter
