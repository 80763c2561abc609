#include "reverb/editor/controls/OptionsButton.h"

#include "platform/gui/views/CFrame.h"
#include "reverb/editor/controls/MenuColours.h"

namespace reverb {

namespace {

constexpr gui::CColor kIndicationColour{255, 18, 18};
constexpr gui::TextStyle kStateStyle{gui::kFont6.inBold(), kIndicationColour, gui::Alignment::Left};
constexpr gui::TextStyle kDisabledStyle{gui::kFont1.inBold(), kIndicationColour, gui::Alignment::Centre};

const char* textOf(const Indications& indications)
{
    if (indications.disabled)
        return "DISABLED";
    if (indications.off)
        return "Off";
    return indications.bypass ? "Byp" : "";
}

} // namespace

COptionsButton::COptionsButton(const gui::CRect& size, gui::CControlListener* controlListener, int controlTag,
                               int clickLimit)
    : COptionMenu(size, controlListener, controlTag, kMenuColours), buttonWidth(clickLimit - size.left)
{}

void COptionsButton::setIndications(const Indications& indications)
{
    if (getText() == textOf(indications))
        return;
    setText(textOf(indications));
    setTextStyle(indications.disabled ? kDisabledStyle : kStateStyle);
}

void COptionsButton::createAboutScreen(gui::CFrame& frame, gui::SharedBitmap image, std::string versionText,
                                       std::string entryText)
{
    addEntry("-");
    addEntry(std::move(entryText));
    aboutScreen =
        &frame.addView<CAboutScreen>(frame.getBackground()->getBounds(), std::move(image), std::move(versionText));
}

bool COptionsButton::handleAboutChoice()
{
    const int aboutEntry = getEntryCount() - 1;
    if (!aboutScreen || getChosenEntry() != aboutEntry)
        return false;
    checkEntry(aboutEntry, false);
    aboutScreen->setValue(1.0f);
    return true;
}

void COptionsButton::draw(gui::CDrawContext& context)
{
    context.drawString(getText(), {buttonWidth, 0, getWidth(), getHeight()}, getTextStyle());
}

gui::MouseResult COptionsButton::mouse(const gui::MouseEvent& event)
{
    return event.where.x > buttonWidth ? gui::MouseResult::Done : COptionMenu::mouse(event);
}

} // namespace reverb
