#include "platform/gui/controls/COnOffButton.h"

namespace gui {

MouseResult COnOffButton::mouse(const MouseEvent& event)
{
    if (event.left)
        changeValue(getValue() >= 1.0f ? 0.0f : 1.0f);
    return MouseResult::Done;
}

} // namespace gui
