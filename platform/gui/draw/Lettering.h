#pragma once

#include "platform/gui/draw/Font.h"
#include "platform/gui/draw/Raster.h"

#include <string_view>

// At the sizes of an editor GDI gives jagged or colour-fringed letters, by the user's settings, and rounds their
// spacing. So text is set several times larger and scaled down, which looks the same everywhere and suits the artwork.
namespace gui {

/// The width of a line of text in pixels.
int getStringWidth(std::string_view text, Font font);

/// The part within `clip` of a line of text in `box`, laid out as `CDrawContext::drawString` describes.
Coverage coverText(std::string_view text, const TextStyle& style, const CRect& box, const CRect& clip);

} // namespace gui
