#include "reverb/editor/graph/ReverbGraphView.h"

#include <cmath>
#include <string>
#include <utility>

namespace reverb {
namespace {

constexpr gui::CColor kGridColour{127, 127, 159};
constexpr gui::TextStyle kGridLabelStyle{gui::kFont6, {223, 223, 255}};
constexpr int kLowestGridLine = 10;
constexpr int kHighestGridLine = 20000;
constexpr int kLabelledLines[] = {20, 50, 100, 200, 500, 1000, 2000, 5000, 10000};
constexpr gui::CRect kLabelAboveLine{-10, -10, 10, 0};
constexpr double kOuterGridGain = 20.0;
constexpr double kInnerGridGain = 10.0;

constexpr int kPanelMargin = 8;
constexpr int kEarlyPanelLeft = 8;
constexpr int kEarlyPanelRight = 158;
constexpr int kTailPanelLeft = 166;
constexpr int kTailPanelRight = 499;
constexpr int kTimeOrigin = 10; // Pixels from a panel's left edge.
constexpr gui::CColor kPanelInk{44, 48, 16};
constexpr gui::TextStyle kPanelTitleStyle{gui::kFont6.inBold(), {236, 240, 190}};
constexpr int kTitleInset = 3;
constexpr int kTitleWidth = 112;
constexpr int kTitleHeight = 13;

// Pixels per sample at the normal sample rates.
constexpr double kEarlyTimeScale = 0.004;
constexpr double kTailTimeScale = 0.005;

constexpr double kEarlyHeightScale = 200.0;
constexpr double kRepeatsAtFullFeedback = 8.0;
constexpr double kFirstEchoHeight = 75.0;
constexpr int kMaxEchoes = 256;

/// The more of a part is in the reverb's mix, from 0 to 1, the brighter its panel.
gui::CColor blendPanelColour(double weight)
{
    constexpr gui::CColor kBase{199, 199, 80};
    constexpr gui::CColor kBrightest{239, 255, 111};
    constexpr gui::CColor kDarkest{104, 112, 48};
    constexpr int kBaseLevel = 190;

    const int level = static_cast<int>(weight * 255);
    const bool brighter = level >= kBaseLevel;
    const gui::CColor target = brighter ? kBrightest : kDarkest;
    const double amount = std::abs(level - kBaseLevel) / static_cast<double>(brighter ? 256 - kBaseLevel : kBaseLevel);
    const auto blend = [amount](int from, int to) {
        return static_cast<std::uint8_t>(from + static_cast<int>((to - from) * amount));
    };
    return {blend(kBase.red, target.red), blend(kBase.green, target.green), blend(kBase.blue, target.blue)};
}

/// A tick that stands on the bottom of a panel.
void drawTick(gui::CDrawContext& context, const gui::CRect& panel, int x, double height)
{
    const gui::CRect tick{x, panel.bottom - static_cast<int>(height), x + 1, panel.bottom};
    context.fillRect(tick.intersection(panel), kPanelInk);
}

void drawPanelTitle(gui::CDrawContext& context, const gui::CRect& panel, std::string_view title)
{
    const gui::CPoint corner{panel.centre().x - kTitleWidth / 2, panel.top + kTitleInset};
    const auto box = gui::CRect::at(corner, kTitleWidth, kTitleHeight);
    context.fillRect(box, kPanelInk);
    context.drawString(title, box, kPanelTitleStyle);
    context.frameRect(panel.inset(-1, -1), kPanelInk);
}

std::string frequencyLabel(int hertz)
{
    constexpr int kKilo = 1000;
    return hertz >= kKilo ? std::to_string(hertz / kKilo) + "k" : std::to_string(hertz);
}

} // namespace

void CReverbGraphView::setMode(Mode newMode)
{
    if (std::exchange(mode, newMode) != newMode)
        setDirty();
}

void CReverbGraphView::updateFromEffect(const GraphData& data)
{
    engine = data;
    CEqGraphView::updateFromEffect(data);
}

void CReverbGraphView::drawBackdrop(gui::CDrawContext& context) const
{
    if (mode == Mode::Grid) {
        drawGrid(context);
    } else {
        drawEarlyPanel(context);
        drawTailPanel(context);
    }
}

void CReverbGraphView::drawGrid(gui::CDrawContext& context) const
{
    const GraphAxes& scale = getAxes();
    const auto within = [&](double gain) {
        return gui::CRect{0, scale.gainToY(gain), getWidth(), scale.gainToY(-gain) + 1};
    };
    const gui::CRect grid = within(kOuterGridGain);

    for (int decade = kLowestGridLine; decade <= kHighestGridLine; decade *= 10) {
        for (int hertz = decade; hertz < 10 * decade && hertz <= kHighestGridLine; hertz += decade)
            context.fillRect(gui::CRect::at({scale.frequencyToX(hertz), grid.top}, 1, grid.height()), kGridColour);
    }
    for (const int hertz : kLabelledLines) {
        const gui::CRect box = kLabelAboveLine.movedBy({scale.frequencyToX(hertz), grid.top});
        context.drawString(frequencyLabel(hertz), box, kGridLabelStyle);
    }
    context.frameRect(grid, kGridColour);
    context.frameRect(within(kInnerGridGain), kGridColour);
}

void CReverbGraphView::drawEarlyPanel(gui::CDrawContext& context) const
{
    const gui::CRect panel{kEarlyPanelLeft, kPanelMargin, kEarlyPanelRight, getHeight() - kPanelMargin};
    context.fillRect(panel, blendPanelColour(engine.earlyWeight));

    const auto pixelsOf = [this](int line) {
        return static_cast<double>(engine.earlyLines[line].length) * kEarlyTimeScale / getAxes().getRateMultiplier();
    };
    const int patterns = 1 + static_cast<int>(kRepeatsAtFullFeedback * std::abs(engine.earlyFeedback));
    for (int pattern = 0; pattern < patterns; ++pattern) {
        const double base = panel.left + kTimeOrigin + pattern * pixelsOf(early_line::fedFromRight(0));
        int previous = 0;
        for (int line = early_line::kPreDelay; line <= early_line::fedFromLeft(kEarlyPairCount - 1); ++line) {
            // The pre-delay has the first weight, and the two lines of each pair share one of the others.
            const double height = std::abs(engine.taperWeights[(line + 1) / 2] * kEarlyHeightScale);
            const int x = static_cast<int>(base + pixelsOf(line));
            drawTick(context, panel, x, std::round(height));
            if (line != early_line::kPreDelay)
                drawTick(context, panel, x + previous - panel.left, height * engine.earlyFeedAlong);
            previous = x;
        }
    }
    drawPanelTitle(context, panel, "EARLY REFLECTIONS");
}

void CReverbGraphView::drawTailPanel(gui::CDrawContext& context) const
{
    const gui::CRect panel{kTailPanelLeft, kPanelMargin, kTailPanelRight, getHeight() - kPanelMargin};
    context.fillRect(panel, blendPanelColour(engine.tailWeight));

    for (const TailGeometry::Pair& pair : engine.tail.pairs) {
        for (const int length : {pair.allpassLength, pair.delayLength}) {
            const double spacing = length * kTailTimeScale / getAxes().getRateMultiplier();
            double x = panel.left + kTimeOrigin + spacing;
            double height = kFirstEchoHeight;
            for (int echo = 0; echo < kMaxEchoes && x < panel.right; ++echo) {
                drawTick(context, panel, static_cast<int>(x), height);
                x += spacing;
                height *= pair.decayGain;
            }
        }
    }
    drawPanelTitle(context, panel, "REVERB TAIL");
}

} // namespace reverb
