#pragma once

#include "platform/gui/draw/CColor.h"
#include "platform/gui/draw/Geometry.h"

#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

namespace gui {

std::ostream& operator<<(std::ostream& stream, CColor colour);
std::ostream& operator<<(std::ostream& stream, const CRect& area);

} // namespace gui

namespace support {

/// What a window shows at one moment. Taking one asks the window for nothing, so a missing repaint shows.
class Screenshot
{
public:
    explicit Screenshot(HWND window);

    const gui::CRect& bounds() const { return extent; }
    gui::CColor at(gui::CPoint point) const;

    /// How many pixels of an area have exactly this colour.
    int count(gui::CColor colour, const gui::CRect& area) const;

    /// The smallest rectangle round the pixels that differ in a picture of the same size; all zeros when none does.
    gui::CRect differenceFrom(const Screenshot& other) const;

    /// Throws when the file cannot be written.
    void savePng(const std::string& path) const;

private:
    gui::CRect extent;
    std::vector<gui::Pixel> pixels;
};

} // namespace support
