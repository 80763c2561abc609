#pragma once

#include "reverb/editor/Images.h"
#include "reverb/effect/ParameterTable.h"

#include <span>

/// Where everything lies in the reverb's editor. The artwork (art/panels.py) prints its labels to match.
namespace reverb::layout {

/// What a control's rectangle is relative to.
enum class Parent
{
    Frame,
    EarlyPage,
    EqPage,
};

inline constexpr gui::CRect kOptionsButton{3, 28, 103, 46};
inline constexpr int kOptionsClickLimit = 60;
inline constexpr gui::CRect kInputMeters{13, 69, 46, 161};
inline constexpr gui::CRect kOutputMeters{583, 69, 616, 161};
inline constexpr gui::CRect kGraph{61, 53, 568, 165};
inline constexpr gui::CRect kTabs{163, 169, 626, 196};
inline constexpr gui::CRect kPage{163, 196, 626, 359};

struct Switch
{
    int parameter;
    Parent parent;
    gui::CRect rect;
    Image image;
};

inline constexpr Switch kSwitches[] = {
    {Parameter::LfIn, Parent::EqPage, {71, 145, 88, 162}, Image::BandSwitch},
    {Parameter::LmfIn, Parent::EqPage, {163, 145, 178, 162}, Image::BandSwitch},
    {Parameter::MfIn, Parent::EqPage, {255, 145, 270, 162}, Image::BandSwitch},
    {Parameter::HmfIn, Parent::EqPage, {347, 145, 362, 162}, Image::BandSwitch},
    {Parameter::HfIn, Parent::EqPage, {373, 145, 390, 162}, Image::BandSwitch},
    {Parameter::EarlyPhase, Parent::EarlyPage, {380, 18, 402, 40}, Image::Switch},
    {Parameter::CompTrack, Parent::Frame, {34, 412, 56, 434}, Image::Switch},
    {Parameter::WetOnly, Parent::Frame, {572, 466, 594, 488}, Image::Switch},
};

struct Slider
{
    int parameter;
    Parent parent;
    gui::CPoint corner;
    int fieldLeft;
    Image track;
    bool centred = false;

    constexpr gui::CRect rect() const { return gui::CRect::at(corner, 20, 131); }
    constexpr gui::CRect fieldRect() const { return gui::CRect::at({fieldLeft, rect().bottom + 2}, 41, 10); }
};

inline constexpr Slider kSliders[] = {
    {Parameter::InputGain, Parent::Frame, {24, 214}, 12, Image::InputTrack},
    {Parameter::Separation, Parent::Frame, {73, 214}, 61, Image::InputTrack},
    {Parameter::LfRollOff, Parent::Frame, {122, 214}, 110, Image::InputTrack},
    {Parameter::EarlyPos, Parent::EarlyPage, {110, 18}, 98, Image::EarlyTrack},
    {Parameter::EarlySize, Parent::EarlyPage, {159, 18}, 147, Image::EarlyTrack},
    {Parameter::EarlyWidth, Parent::EarlyPage, {208, 18}, 196, Image::EarlyTrack},
    {Parameter::EarlyTaper, Parent::EarlyPage, {257, 18}, 245, Image::EarlyTrack},
    {Parameter::EarlyFeedAlong, Parent::EarlyPage, {306, 18}, 294, Image::EarlyTrack},
    {Parameter::EarlyFeedback, Parent::EarlyPage, {355, 18}, 356, Image::EarlyTrack},
    {Parameter::EarlyRollOff, Parent::EarlyPage, {425, 18}, 413, Image::EarlyTrack},
    {Parameter::EarlyMix, Parent::Frame, {73, 412}, 61, Image::RoutingTrack},
    {Parameter::CompDelay, Parent::Frame, {11, 412}, 12, Image::RoutingTrack},
    {Parameter::TailInput, Parent::Frame, {122, 412}, 110, Image::RoutingTrack},
    {Parameter::ReverbTime, Parent::Frame, {184, 412}, 172, Image::TailTrack},
    {Parameter::OverallSize, Parent::Frame, {233, 412}, 221, Image::TailTrack},
    {Parameter::Dispersion, Parent::Frame, {282, 412}, 270, Image::TailTrack, true},
    {Parameter::LateRollOff, Parent::Frame, {429, 412}, 417, Image::TailTrack},
    {Parameter::PhaseMod, Parent::Frame, {380, 412}, 368, Image::TailTrack},
    {Parameter::Diversity, Parent::Frame, {478, 412}, 466, Image::TailTrack},
    {Parameter::PhaseDiff, Parent::Frame, {331, 412}, 319, Image::TailTrack, true},
    {Parameter::ReverbMix, Parent::Frame, {539, 412}, 527, Image::OutputTrack},
    {Parameter::WetDry, Parent::Frame, {601, 412}, 576, Image::OutputTrack},
};

/// On the EQ page.
struct Knob
{
    int parameter;
    gui::CRect rect;

    constexpr gui::CRect fieldRect() const { return gui::CRect::at({rect.left, rect.bottom + 4}, rect.width(), 12); }
};

// clang-format off
inline constexpr Knob kKnobs[] = {
    {Parameter::LfFreq, {6, 38, 45, 77}},
    {Parameter::LfQ, {49, 38, 88, 77}},
    {Parameter::LfGain, {27, 106, 66, 145}},
    {Parameter::LmfFreq, {98, 38, 135, 77}},
    {Parameter::LmfQ, {141, 38, 178, 77}},
    {Parameter::LmfGain, {119, 106, 156, 145}},
    {Parameter::MfFreq, {190, 38, 227, 77}},
    {Parameter::MfQ, {233, 38, 270, 77}},
    {Parameter::MfGain, {211, 106, 248, 145}},
    {Parameter::HmfFreq, {282, 38, 319, 77}},
    {Parameter::HmfQ, {325, 38, 362, 77}},
    {Parameter::HmfGain, {303, 106, 340, 145}},
    {Parameter::HfFreq, {374, 38, 411, 77}},
    {Parameter::HfQ, {417, 38, 454, 77}},
    {Parameter::HfGain, {395, 106, 432, 145}},
};
// clang-format on

struct Selector
{
    int parameter;
    Parent parent;
    gui::CRect rect;
    Image background;
    std::span<const Image> buttons;
    int firstTag;
    int pitch;
    bool topIsMaximum;
};

inline constexpr Image kShapes[] = {Image::ShapeWide, Image::ShapeSquare, Image::ShapeNarrow, Image::ShapeNarrower};
inline constexpr Image kLfTypes[] = {Image::LowShelf, Image::LowRoll, Image::Bump};
inline constexpr Image kHfTypes[] = {Image::HighShelf, Image::HighRoll, Image::Bump};

inline constexpr Selector kSelectors[] = {
    {Parameter::EarlyShape, Parent::EarlyPage, {39, 19, 61, 149}, Image::ShapeGroup, kShapes, 112, 35, false},
    {Parameter::LfType, Parent::EqPage, {5, 101, 22, 160}, Image::LfTypeGroup, kLfTypes, 116, 22, true},
    {Parameter::HfType, Parent::EqPage, {439, 101, 456, 160}, Image::HfTypeGroup, kHfTypes, 119, 22, true},
};

} // namespace reverb::layout
