#include "platform/gui/controls/COnOffButton.h"

namespace gui {

MouseResult COnOffButton::mouse(const MouseEvent& event)
{
    if (event.left) {
        step(event);
        notifyListener();
    }
    return MouseResult::Done;
}

void COnOffButton::step(const MouseEvent& /*click*/)
{
    setValue(getValue() >= 1.0f ? 0.0f : 1.0f);
}

} // namespace gui
