#include "limiter/editor/LimiterEditor.h"

#include "limiter/editor/AboutScreen.h"
#include "limiter/editor/FilmStripKnob.h"
#include "limiter/editor/HotSpot.h"
#include "limiter/editor/ImageSwitch.h"
#include "limiter/effect/Parameters.h"

#include <array>
#include <span>

namespace limiter {
namespace {

// The resource numbers and the places below are those that art/artwork.py draws for.

constexpr int kBackgroundImage = 128;
constexpr int kTypeSwitchImage = 130;
constexpr int kMeterFaceImage = 140;
constexpr int kMeterOverlayImage = 141;

constexpr gui::CPoint kTypeSwitchCorner{75, 150};
constexpr int kTypeSwitchFrames = 2;
constexpr gui::CPoint kMeterCorner{136, 13};
constexpr std::array<gui::CRect, 2> kAboutAreas{{{1, 1, 379, 26}, {1, 377, 379, 412}}};

/// A printed value that can be clicked.
struct Mark
{
    Parameter parameter;
    gui::CRect area;
    int value;
};

constexpr std::array<Mark, 8> kMarksUnderKnobs{{
    {kType, {70, 150, 120, 190}, kCompressor},
    {kType, {130, 150, 180, 190}, kLimiter},
    {kOutput, {211, 336, 231, 356}, -8},
    {kOutput, {208, 315, 228, 335}, -6},
    {kOutput, {211, 294, 231, 314}, -4},
    {kOutput, {295, 294, 315, 314}, 4},
    {kOutput, {298, 315, 318, 335}, 6},
    {kOutput, {295, 336, 315, 356}, 8},
}};

constexpr std::array<Mark, 2> kMarksOverKnobs{{
    {kRecovery, {298, 172, 312, 186}, 5},
    {kRecovery, {302, 185, 316, 199}, 6},
}};

struct Knob
{
    Parameter parameter;
    gui::CPoint corner;
    int firstImage;
    int frameCount;
    JumpArea jumpArea;
};

// The jump positions are the whole decibels of Output and the six settings of Recovery.
constexpr std::array<Knob, 3> kKnobs{{
    {kOutput, {218, 272}, 1101, 61, {30, 21, -150, 150}},
    {kRecovery, {218, 150}, 1201, 6, {30, 6, 0, 75}},
    {kHold, {74, 276}, 1301, 53, {}},
}};

} // namespace

LimiterEditor::LimiterEditor(EffectBase& owner) : EditorBase(owner, gui::loadBitmap(kBackgroundImage)) {}

void LimiterEditor::buildControls()
{
    const auto addHotSpots = [this](std::span<const Mark> marks) {
        for (const Mark& mark : marks)
            addControl<HotSpot>(mark.area, *this, mark.parameter, mark.value);
    };

    const auto typeStrip = gui::loadBitmap(kTypeSwitchImage);
    const auto typeArea =
        gui::CRect::at(kTypeSwitchCorner, typeStrip->getWidth() / kTypeSwitchFrames, typeStrip->getHeight());
    addControl<ImageSwitch>(typeArea, *this, kType, typeStrip, kTypeSwitchFrames);

    addHotSpots(kMarksUnderKnobs);
    for (const Knob& knob : kKnobs) {
        FilmStrip frames = loadFilmStrip(knob.firstImage, knob.frameCount);
        const gui::CRect area = frames.front()->getBounds().movedBy(knob.corner);
        addControl<FilmStripKnob>(area, *this, knob.parameter, std::move(frames)).setJumpArea(knob.jumpArea);
    }
    addHotSpots(kMarksOverKnobs);

    createMeter(kMeterCorner, gui::loadBitmap(kMeterFaceImage), gui::loadBitmap(kMeterOverlayImage), gui::kBlack);
    for (const gui::CRect& area : kAboutAreas)
        addControl<AboutScreen>(area, getFrame()->getBounds(), getEffect());
}

} // namespace limiter
