#pragma once

#include "reverb/editor/graph/EqGraphView.h"

namespace reverb {

/// The EQ graph over a frequency grid, or over pictures of the early reflections and of the tail.
class CReverbGraphView final : public CEqGraphView
{
public:
    enum class Mode
    {
        Grid,
        Panels,
    };

    using CEqGraphView::CEqGraphView;

    void setMode(Mode newMode);
    void updateFromEffect(const GraphData& data) override;

private:
    void drawBackdrop(gui::CDrawContext& context) const override;
    bool showsFlatResponse() const override { return mode == Mode::Grid; }

    void drawGrid(gui::CDrawContext& context) const;
    void drawEarlyPanel(gui::CDrawContext& context) const;
    void drawTailPanel(gui::CDrawContext& context) const;

    Mode mode = Mode::Panels;
    GraphData engine;
};

} // namespace reverb
