#pragma once

#include "platform/gui/draw/CBitmap.h"

#include <map>

namespace reverb {

/// The editor's images, by their resource numbers (art/artwork.py).
enum class Image
{
    Background = 1,
    FaderHandle = 2,
    EarlyPage = 3,
    EqPage = 4,
    Switch = 5,
    ShapeWide = 6,
    ShapeSquare = 7,
    ShapeNarrow = 8,
    ShapeNarrower = 9,
    BandSwitch = 15,
    LowRoll = 16,
    HighRoll = 17,
    LowShelf = 18,
    HighShelf = 19,
    Bump = 20,
    Tabs = 21,
    TailTrack = 23,
    EarlyTrack = 24,
    RoutingTrack = 25,
    OutputTrack = 26,
    InputTrack = 27,
    GraphHandles = 30,
    ShapeGroup = 50,
    HfTypeGroup = 51,
    LfTypeGroup = 52,
    MeterLit = 163,
    MeterUnlit = 164,
    InputMeters = 165,
    OutputMeters = 166,
    ClipLit = 175,
    ClipUnlit = 176,
    About = 200,
    BarButton = 203,
    NextButton = 204,
    PreviousButton = 205,
    CompareButton = 2035,
};

/// Loads each image when it is first asked for, and keeps it.
class Images
{
public:
    const gui::SharedBitmap& operator[](Image image);

private:
    std::map<Image, gui::SharedBitmap> loaded;
};

} // namespace reverb
