#include "platform/gui/controls/CParamDisplay.h"

#include <utility>

namespace gui {

void CParamDisplay::setText(std::string newText)
{
    if (newText == text)
        return;
    text = std::move(newText);
    setDirty();
}

void CParamDisplay::setTextStyle(const TextStyle& style)
{
    textStyle = style;
    setDirty();
}

void CParamDisplay::draw(CDrawContext& context)
{
    context.fillRect(getBounds(), kBackColour);
    context.drawString(text, getBounds(), textStyle);
}

CTextLabel::CTextLabel(const CRect& size, std::string initialText) : CParamDisplay(size, nullptr, kNoTag)
{
    setText(std::move(initialText));
}

} // namespace gui
