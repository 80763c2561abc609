#include "platform/gui/controls/CSplashScreen.h"

#include "platform/gui/views/CFrame.h"

namespace gui {

CSplashScreen::CSplashScreen(const CRect& size, CControlListener* controlListener, int controlTag,
                             const CRect& displayRect)
    : CControl(size, controlListener, controlTag), closedSize(size), openSize(displayRect)
{}

void CSplashScreen::setValue(float newValue)
{
    const bool opening = newValue > 0.5f;
    CFrame* frame = getFrame();
    if (opening == isOpen() || !frame || !frame->setModalView(opening ? this : nullptr))
        return;
    CControl::setValue(opening ? 1.0f : 0.0f);
    setViewSize(opening ? openSize : closedSize);
}

MouseResult CSplashScreen::mouse(const MouseEvent& event)
{
    if (event.left)
        changeValue(isOpen() ? 0.0f : 1.0f);
    return MouseResult::Done;
}

void CSplashScreen::draw(CDrawContext& context)
{
    if (isOpen())
        drawPanel(context);
}

} // namespace gui
