#pragma once

#include "platform/gui/controls/CTextEdit.h"
#include "reverb/CommonPluginCode/ParameterDescriptor.h"

namespace reverb {

/// The text under a fader or a knob: it shows the real value with its unit, and the user can type another.
class CValueField final : public gui::CTextEdit
{
public:
    CValueField(const gui::CRect& size, gui::CControlListener* controlListener, int controlTag, gui::Font font,
                const ParameterDescriptor& parameter);

    /// Takes effect with the next value.
    void setParameterRange(const ParameterDescriptor& parameter) { range = parameter; }

    /// Shows a real value in place of whatever was typed.
    void setValue(float newValue) override;

    /// Makes the control's value the normalised one that the typed text stands for.
    void bounceValue() override;

private:
    ParameterDescriptor range;
};

/// White text in a sunken black window.
class CValueLabel final : public gui::CTextLabel
{
public:
    CValueLabel(const gui::CRect& size, std::string initialText);

    void draw(gui::CDrawContext& context) override;
};

} // namespace reverb
