#pragma once

#include "platform/gui/draw/CColor.h"

namespace gui {

/// A size and weight of the kit's one sans-serif typeface.
struct Font
{
    int size = 0; ///< Height of the em square in pixels.
    bool bold = false;

    constexpr Font inBold() const { return {size, true}; }
};

// The kit's font table, numbered from the largest down.
constexpr Font kFont1{18};
constexpr Font kFont3{12};
constexpr Font kFont4{11};
constexpr Font kFont5{10};
constexpr Font kFont6{9};

enum class Alignment
{
    Left,
    Centre,
    Right
};

/// How a line of text looks.
struct TextStyle
{
    Font font = kFont3;
    CColor colour = kWhite;
    Alignment alignment = Alignment::Centre;
};

} // namespace gui
