#pragma once

#include "limiter/editor/EditorBase.h"
#include "limiter/editor/FilmStrip.h"
#include "platform/gui/controls/CKnob.h"

#include <optional>

namespace limiter {

/// The direction of a point from the centre of a rectangle, stretched to a square, in whole degrees clockwise from
/// straight up.
int pointAngle(const gui::CRect& area, gui::CPoint point);

/// A ring of marks round a knob, each of which turns the knob to itself when clicked.
struct JumpArea
{
    int jumpRadius; ///< Clicks no further than this from the centre take hold of the knob instead.
    int jumpPositions;
    float jumpStartAngle; ///< In degrees clockwise from straight up, as is the end.
    float jumpEndAngle;
};

/// A knob that is drawn from one picture for each position.
class FilmStripKnob : public gui::CKnob
{
public:
    FilmStripKnob(const gui::CRect& size, EditorBase& editor, int controlTag, FilmStrip pictures);

    void setJumpArea(const JumpArea& area) { jumpArea = area; }

    void draw(gui::CDrawContext& context) override;
    gui::MouseResult mouse(const gui::MouseEvent& event) override;
    void mouseMoved(const gui::MouseEvent& event) override;
    bool onWheel(const gui::MouseEvent& event, float distance) override;

private:
    std::optional<float> getJumpValue(gui::CPoint where) const;
    int shownFrame() const;

    const EffectBase& effect;
    FilmStrip frames;
    JumpArea jumpArea{};
    bool draggingInLine = false;
    gui::CPoint lastPoint;
};

} // namespace limiter
