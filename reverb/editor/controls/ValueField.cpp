#include "reverb/editor/controls/ValueField.h"

#include "reverb/editor/logic/ValueText.h"

namespace reverb {
namespace {

constexpr gui::CColor kFieldTextColour{255, 255, 0};
constexpr gui::CColor kSunkenEdgeColour{255, 255, 255, 110};

} // namespace

CValueField::CValueField(const gui::CRect& size, gui::CControlListener* controlListener, int controlTag, gui::Font font,
                         const ParameterDescriptor& parameter)
    : CTextEdit(size, controlListener, controlTag), range(parameter)
{
    setTextStyle({font, kFieldTextColour});
}

void CValueField::setValue(float newValue)
{
    CTextEdit::setValue(newValue);
    setText(formatFieldValue(newValue, range));
}

void CValueField::bounceValue()
{
    CTextEdit::setValue(textToValue(getText(), range));
}

CValueLabel::CValueLabel(const gui::CRect& size, std::string initialText) : CTextLabel(size, std::move(initialText))
{
    setTextStyle({gui::kFont4, gui::kWhite});
}

void CValueLabel::draw(gui::CDrawContext& context)
{
    CTextLabel::draw(context);
    // Only the lower and right edges lie inside the view.
    context.frameRect({-1, -1, getWidth(), getHeight()}, kSunkenEdgeColour);
}

} // namespace reverb
