#pragma once

#include "platform/gui/controls/CControl.h"
#include "reverb/editor/logic/GraphAxes.h"
#include "reverb/effect/GraphData.h"

#include <optional>

namespace reverb {

/// Hears what the user does to the graph's handles. `index` is the parameter's.
class GraphListener
{
public:
    virtual void onGainHandle(double decibels, int index) = 0;

    /// A frequency of exactly 0 asks for the band's defaults.
    virtual void onFrequencyHandle(double hertz, int index) = 0;

    virtual void onQHandle(float normalised, int index) = 0;

protected:
    ~GraphListener() = default;
};

/// The knobs of the parameters that one handle moves.
struct BandControls
{
    gui::CControl* gain = nullptr;
    gui::CControl* frequency = nullptr;
    gui::CControl* q = nullptr;
};

/// The equaliser's frequency response, band by band and summed, with a handle to drag for each band.
class CEqGraphView : public gui::CView
{
public:
    /// `handleImages` holds one square for each band, one below the other, between two that are not used.
    CEqGraphView(const gui::CRect& size, GraphListener& graphListener, gui::SharedBitmap editorBackground,
                 gui::SharedBitmap handleImages);

    /// Every band must have its controls before the mouse can reach the view.
    void setBandControls(EqPosition position, const BandControls& controls);

    /// How many decibels lie between the centre line and the top of the grid.
    void setGraphScale(double decibels);

    /// Whether each band is drawn as a tinted area or as a line.
    void setFilling(bool filled);

    virtual void updateFromEffect(const GraphData& data);

    void draw(gui::CDrawContext& context) final;

    // EqGraphMouse.cpp
    gui::MouseResult mouse(const gui::MouseEvent& event) final;
    void mouseMoved(const gui::MouseEvent& event) final;
    void mouseReleased(gui::DragEnd how) final;
    bool onWheel(const gui::MouseEvent& event, float distance) final;
    gui::Cursor getCursor(gui::CPoint where) const final;

protected:
    /// Draws what lies between the background and the curves.
    virtual void drawBackdrop(gui::CDrawContext& context) const = 0;

    /// Whether the sum is drawn even when no band is in.
    virtual bool showsFlatResponse() const = 0;

    const GraphAxes& getAxes() const { return axes; }

private:
    struct Band
    {
        GraphData::Band state;
        GraphAxes::Response response{};
        BandControls controls;
    };

    /// One coordinate of a drag, in pixels. With Shift held it moves by a twentieth of the pointer's steps.
    struct DragAxis
    {
        int grabOffset = 0;
        int pointer = 0;
        std::optional<double> fineValue{};
        double fineStep = 0;

        /// The new value, if the pointer has moved along this axis.
        template <class Mapping>
        std::optional<double> follow(int newPointer, bool fine, Mapping valueAt);
    };

    struct Drag
    {
        int band;
        DragAxis x;
        DragAxis y;
    };

    /// The pixel that stands for a band's frequency and gain.
    gui::CPoint getHandlePoint(const Band& band) const;
    gui::CRect getHandleRect(const Band& band) const;
    std::vector<gui::CPoint> toPoints(const GraphAxes::Response& response) const;

    void drawCurves(gui::CDrawContext& context);
    void fillBands(gui::CDrawContext& context);
    void drawHandles(gui::CDrawContext& context) const;

    /// Of several handles under the pointer the highest band's wins, or with Control the lowest's.
    std::optional<int> findHandle(const gui::MouseEvent& event) const;
    void changeQ(const Band& band, float step);

    GraphListener& listener;
    gui::SharedBitmap background;
    gui::SharedBitmap handles;
    GraphAxes axes;
    std::array<Band, kEqBandCount> bands;
    bool filling = true;
    std::optional<Drag> drag;
    gui::COffscreenContext picture;
};

} // namespace reverb
