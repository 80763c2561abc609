#pragma once

#include "platform/gui/controls/CControl.h"

namespace gui {

/// A button that a click turns fully on, or off when it is fully on. Subclasses draw it.
class COnOffButton : public CControl
{
public:
    using CControl::CControl;

    MouseResult mouse(const MouseEvent& event) override;

protected:
    /// Gives the button the value that a click leads to. The listener is told afterwards.
    virtual void step(const MouseEvent& click);
};

} // namespace gui
