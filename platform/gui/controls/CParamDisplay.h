#pragma once

#include "platform/gui/controls/CControl.h"

#include <string>

namespace gui {

/// A control that shows a line of text on a plain ground.
class CParamDisplay : public CControl
{
public:
    static constexpr CColor kBackColour = kBlack;

    using CControl::CControl;

    /// Redraws when the text differs from the last.
    void setText(std::string newText);
    const std::string& getText() const { return text; }

    void setTextStyle(const TextStyle& style);
    const TextStyle& getTextStyle() const { return textStyle; }

    void draw(CDrawContext& context) override;

private:
    std::string text;
    TextStyle textStyle;
};

/// Text that only the program changes.
class CTextLabel : public CParamDisplay
{
public:
    CTextLabel(const CRect& size, std::string initialText);
};

} // namespace gui
