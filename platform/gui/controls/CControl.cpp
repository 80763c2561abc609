#include "platform/gui/controls/CControl.h"

#include "platform/gui/views/CFrame.h"

namespace gui {

CControl::CControl(const CRect& size, CControlListener* controlListener, int controlTag)
    : CView(size), listener(controlListener), tag(controlTag)
{}

void CControl::setValue(float newValue)
{
    if (std::exchange(value, newValue) != newValue)
        setDirty();
}

void CControl::bounceValue()
{
    CControl::setValue(limitToRange(value));
}

void CControl::setDefaultValue(float newDefault)
{
    // Some controls mark their default.
    if (std::exchange(defaultValue, newDefault) != newDefault)
        setDirty();
}

void CControl::beginEdit()
{
    if (CFrame* frame = getFrame())
        frame->beginEdit(tag);
}

void CControl::endEdit()
{
    if (CFrame* frame = getFrame())
        frame->endEdit(tag);
}

void CControl::notifyListener()
{
    const CFrame* frame = getFrame();
    if (listener && (!frame || frame->isOpen()))
        listener->valueChanged(*this);
}

void CControl::changeValue(float newValue)
{
    const float before = value;
    setValue(limitToRange(newValue));
    if (value != before)
        notifyListener();
}

void CControl::editValue(float newValue)
{
    beginEdit();
    changeValue(newValue);
    endEdit();
}

void CControl::nudgeValue(float step)
{
    if (limitToRange(value + step) != value)
        editValue(value + step);
}

bool CControl::checkDefaultValue(const MouseEvent& event)
{
    if (!event.isDefaultClick())
        return false;
    beginEdit();
    setValue(defaultValue);
    notifyListener();
    endEdit();
    return true;
}

KnobMode CControl::getKnobMode()
{
    const CFrame* frame = getFrame();
    return frame ? frame->getKnobMode() : KnobMode::Circular;
}

} // namespace gui
