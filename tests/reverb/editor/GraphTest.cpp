#include "reverb/editor/graph/ReverbGraphView.h"
#include "tests/reverb/editor/EditorFixture.h"

#include <cmath>
#include <complex>
#include <numbers>

namespace reverb {
namespace {

using support::HeldKeys;
using testing::ElementsAre;

constexpr double kZeroRow = 108.5;

class Graph : public EditorFixture
{
protected:
    Graph() { automate({{Parameter::TabControl, 1}}); }

    static int columnOf(double hertz, double top = 20000)
    {
        return at::kGraph.left + std::lround(510 * std::log(hertz / 10) / std::log(top / 10));
    }

    CPoint handleOf(EqPosition position) const
    {
        const BandParameters& band = parametersOfBand(position);
        return {columnOf(real(band.frequency)), static_cast<int>(std::lround(kZeroRow - 2 * real(band.gain)))};
    }

    /// The gain at the darkest pixel of a column, which is on the black curve.
    static double drawnGain(const support::Screenshot& picture, int x)
    {
        const auto brightness = [&](int y) {
            const gui::CColor colour = picture.at({x, y});
            return colour.red + colour.green + colour.blue;
        };
        int darkest = at::kGraph.top;
        for (int y = at::kGraph.top; y < at::kGraph.bottom; ++y)
            darkest = brightness(y) < brightness(darkest) ? y : darkest;
        return (kZeroRow - darkest) / 2;
    }

    std::vector<float> impulseResponse(float rate) const
    {
        support::Audio impulse = support::silence(static_cast<int>(rate / 8));
        impulse[0][0] = impulse[1][0] = 1;
        plugin.start(rate);
        return plugin.process(impulse).front();
    }

    static double levelAt(const std::vector<float>& response, double cyclesPerSample)
    {
        const std::complex<double> delay = std::polar(1.0, -2 * std::numbers::pi * cyclesPerSample);
        std::complex<double> phase = 1;
        std::complex<double> sum;
        for (const double sample : response) {
            sum += sample * phase;
            phase *= delay;
        }
        return support::decibels(std::abs(sum));
    }
};

TEST_F(Graph, TheCurveAgreesWithTheResponseOfTheAudio)
{
    // With the tail and the early reflections mixed out, the equalised input is what remains.
    automate({{Parameter::ReverbMix, 0}, {Parameter::EarlyMix, 0}});
    automate({{Parameter::LfGain, 0.8f}, {Parameter::LmfGain, 0.2f}, {Parameter::LmfFreq, 0.8f}});
    automate({{Parameter::MfGain, 0.15f}, {Parameter::HmfGain, 0.85f}, {Parameter::HfGain, 0.25f}});
    automate({{Parameter::LfFreq, 0.3f}, {Parameter::HfFreq, 0.7f}, {Parameter::HmfQ, 0.7f}});

    const std::tuple<float, double, float> cases[] = {{44100, 20000, 0}, {48000, 20000, 1}, {96000, 40000, 0.5f}};
    for (const auto& [rate, top, type] : cases) {
        const auto switchBands = [this](float in) {
            for (const EqPosition position : kEqPositions)
                plugin.setParameter(parametersOfBand(position).in, in);
        };
        automate({{Parameter::LfType, type}, {Parameter::HfType, type}});
        switchBands(0);
        const auto flat = impulseResponse(rate);
        switchBands(1);
        host.settle();
        const auto shaped = impulseResponse(rate);

        // These keep clear of the handles.
        const auto picture = host.screenshot();
        for (const double hertz : {30, 70, 150, 280, 500, 900, 1800, 2800, 5000, 8000, 15000}) {
            const double measured = levelAt(shaped, hertz / rate) - levelAt(flat, hertz / rate);
            EXPECT_NEAR(drawnGain(picture, columnOf(hertz, top)), measured, 0.8) << hertz << " Hz at " << rate;
        }
    }
}

TEST_F(Graph, DraggingAHandleSwitchesItsBandInAndTheCurveFollows)
{
    const CPoint target{columnOf(300), 84};
    host.drag(handleOf(EqPosition::Lmf) + CPoint{2, 1}, target + CPoint{2, 1});
    EXPECT_THAT(takeAutomated(), ElementsAre(Parameter::LmfIn, Parameter::LmfGain, Parameter::LmfFreq));
    EXPECT_NEAR(real(Parameter::LmfFreq), 300, 3);
    EXPECT_NEAR(real(Parameter::LmfGain), 12.25, 0.01);

    automate({{Parameter::LmfQ, 1}});
    EXPECT_NEAR(drawnGain(host.screenshot(), target.x - 7), 12, 0.8);
    const gui::CColor tint = host.screenshot().at(target + CPoint{-7, 12});
    EXPECT_GT(tint.green, tint.red + tint.blue);

    {
        const HeldKeys shift{VK_SHIFT};
        host.press(target);
        host.moveTo(target + CPoint{0, 1});
        host.moveTo(target + CPoint{0, 41});
        host.release();
    }
    EXPECT_NEAR(real(Parameter::LmfGain), 11.75 - 1, 0.01);

    automate({{Parameter::LmfIn, 0}});
    EXPECT_NEAR(drawnGain(host.screenshot(), target.x - 7), 0, 0.3);
}

TEST_F(Graph, ABandLeavesNoTraceWhereItIsFlat)
{
    // At 450 Hz the boost of LF is a hair above 0 dB, and the cut of MF takes the black curve out of the way.
    const CPoint justAboveZero{columnOf(450), 108};
    automate({{Parameter::MfIn, 1}, {Parameter::MfGain, 0.2f}, {Parameter::MfQ, 1}});
    const gui::CColor ground = host.screenshot().at(justAboveZero);
    automate({{Parameter::LfGain, 0.8f}, {Parameter::LfIn, 1}});
    EXPECT_EQ(host.screenshot().at(justAboveZero), ground);
}

TEST_F(Graph, EveryWayToChangeQReachesQ)
{
    automate({{Parameter::HmfIn, 1}});
    for (const EqPosition position : {EqPosition::Lf, EqPosition::Mf, EqPosition::Hf}) {
        const int q = parametersOfBand(position).q;
        const CPoint handle = handleOf(position);
        host.wheel(handle, 1);
        EXPECT_NEAR(value(q), 0.6, 1e-5);
        host.drag(handle, handle + CPoint{10, 20}, support::Button::Right);
        EXPECT_NEAR(value(q), 0.58, 1e-5);
        const HeldKeys keys{VK_SHIFT, VK_MENU};
        host.drag(handle, handle + CPoint{0, -20});
        EXPECT_NEAR(value(q), 0.582, 1e-5);
        EXPECT_THAT(takeAutomated(), ElementsAre(q));
    }
}

TEST_F(Graph, AClickWithAllThreeKeysResetsABand)
{
    automate({{Parameter::LfGain, 0.8f}, {Parameter::LfIn, 1}, {Parameter::MfFreq, 0.7f}, {Parameter::MfIn, 1}});
    const HeldKeys keys{VK_SHIFT, VK_CONTROL, VK_MENU};
    host.click(handleOf(EqPosition::Lf));
    EXPECT_THAT(takeAutomated(), ElementsAre(Parameter::LfFreq, Parameter::LfQ, Parameter::LfGain, Parameter::LfIn));
    EXPECT_EQ(value(Parameter::LfGain), 0.5f);
    EXPECT_EQ(value(Parameter::LfIn), 0);
    host.click(handleOf(EqPosition::Mf));
    EXPECT_THAT(takeAutomated(), ElementsAre(Parameter::MfFreq, Parameter::MfQ, Parameter::MfGain));
    EXPECT_EQ(value(Parameter::MfFreq), 0.5f);
}

TEST_F(Graph, HandlesThatOverlapOrLieAtTheEndOfTheAxisCanBeReached)
{
    automate({{Parameter::LfFreq, 0.64f}, {Parameter::HfFreq, 1}});
    host.wheel(handleOf(EqPosition::Lmf), 1);
    host.wheel({at::kGraph.right - 5, 108}, 1);
    const HeldKeys control{VK_CONTROL};
    host.wheel(handleOf(EqPosition::Lmf), 1);
    EXPECT_THAT(takeAutomated(), ElementsAre(Parameter::LmfQ, Parameter::HfQ, Parameter::LfQ));
}

TEST_F(Graph, ThePanelsPictureTheRoomTheDecayAndTheMix)
{
    constexpr CRect kEarlyPanel = CRect{8, 8, 158, 104}.movedBy(at::kGraph.topLeft());
    constexpr CRect kTailPanel = CRect{166, 8, 499, 104}.movedBy(at::kGraph.topLeft());
    constexpr gui::CColor kInk{44, 48, 16};
    const auto lastTickIn = [&](const CRect& panel) {
        const auto picture = host.screenshot();
        int x = panel.right - 1;
        while (x > panel.left && picture.at({x, panel.bottom - 10}) != kInk)
            --x;
        return x - panel.left - 10;
    };

    automate({{Parameter::TabControl, 0}, {Parameter::ReverbMix, 1}, {Parameter::EarlyFeedback, 0}});
    EXPECT_EQ(host.screenshot().at(kEarlyPanel.topLeft()), (gui::CColor{104, 112, 48}));
    EXPECT_EQ(host.screenshot().at(kTailPanel.topLeft()), (gui::CColor{238, 254, 110}));

    // Echoes start 75 pixels high, so they are down to 10 after 17.5 of the 60 dB. A second is 240 pixels.
    automate({{Parameter::ReverbTime, 0.6f}});
    EXPECT_NEAR(lastTickIn(kTailPanel), 240 * real(Parameter::ReverbTime) * 17.5 / 60 * 1.05, 12);

    automate({{Parameter::EarlyFeedAlong, 0}, {Parameter::EarlySize, 0.25f}});
    const int smallRoom = lastTickIn(kEarlyPanel);
    automate({{Parameter::EarlySize, 0.5f}});
    EXPECT_GT(smallRoom, 10);
    EXPECT_NEAR(lastTickIn(kEarlyPanel), 2 * smallRoom, 2);
}

TEST(GraphView, CanDrawBandsAsLinesAndAtAnotherScale)
{
    struct : GraphListener
    {
        void onGainHandle(double, int) override {}
        void onFrequencyHandle(double, int) override {}
        void onQHandle(float, int) override {}
    } nobody;
    CReverbGraphView view({0, 0, 507, 112}, nobody, gui::loadBitmap(0), gui::loadBitmap(0));
    view.setMode(CReverbGraphView::Mode::Grid);
    view.setFilling(false);
    view.setGraphScale(40);

    // One band doubles every frequency and the other quarters it: a pixel is a decibel at this scale.
    GraphData data{.sampleRate = 48000};
    data.bands[0] = {{.in = true}, {.b0 = 2}};
    data.bands[2] = {{.in = true}, {.b0 = 0.25}};
    view.updateFromEffect(data);
    gui::COffscreenContext picture(507, 112);
    view.draw(picture);

    EXPECT_EQ(picture.getPixel({20, 49}), (gui::CColor{0, 0, 192}));
    EXPECT_EQ(picture.getPixel({20, 68}), (gui::CColor{198, 16, 16}));
    EXPECT_EQ(picture.getPixel({20, 65}), gui::kBlack) << "no fill";
    EXPECT_EQ(picture.getPixel({20, 0}), (gui::CColor{0, 128, 0})) << "the frame that warns of the scale";
}

} // namespace
} // namespace reverb
