#include "limiter/editor/HotSpot.h"

namespace limiter {

HotSpot::HotSpot(const gui::CRect& size, EditorBase& editor, int controlTag, int realValue)
    : CControl(size, &editor, controlTag),
      targetValue(editor.getEffect().valueToNormalized(controlTag, static_cast<float>(realValue)))
{}

gui::MouseResult HotSpot::mouse(const gui::MouseEvent& event)
{
    if (event.left) {
        setValue(targetValue);
        notifyListener();
    }
    return gui::MouseResult::Done;
}

} // namespace limiter
