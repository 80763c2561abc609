#pragma once

#include "platform/gui/controls/CControl.h"

namespace gui {

/// An invisible area that a click turns into a panel. While its value is 1 it is the frame's modal view and has the
/// display rectangle as its size; the next click anywhere restores it. The listener hears of both clicks.
class CSplashScreen : public CControl
{
public:
    CSplashScreen(const CRect& size, CControlListener* controlListener, int controlTag, const CRect& displayRect);

    /// Above 0.5 opens the panel, unless another view is modal; anything else closes it.
    void setValue(float newValue) override;
    bool isOpen() const { return getValue() != 0.0f; }

    MouseResult mouse(const MouseEvent& event) override;
    void draw(CDrawContext& context) final;

protected:
    /// Draws the open panel into `getBounds()`.
    virtual void drawPanel(CDrawContext& context) = 0;

private:
    CRect closedSize;
    CRect openSize;
};

} // namespace gui
