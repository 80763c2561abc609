#include "reverb/editor/controls/AnimatedControl.h"

namespace reverb {

CAnimatedControl::CAnimatedControl(const gui::CRect& size, gui::CControlListener* controlListener, int controlTag,
                                   gui::SharedBitmap filmStrip)
    : CControl(size, controlListener, controlTag), strip(std::move(filmStrip))
{}

void CAnimatedControl::setValue(float newValue)
{
    CControl::setValue(newValue > 0.5f ? 1.0f : 0.0f);
}

void CAnimatedControl::draw(gui::CDrawContext& context)
{
    const int frameHeight = strip->getHeight() / kFrameCount;
    context.drawBitmap(*strip, getBounds(), {0, getFrameIndex() * frameHeight});
}

void CAnimatedControl::mouseReleased(gui::DragEnd /*how*/)
{
    setPressed(false);
}

void CAnimatedControl::setPressed(bool down)
{
    pressed = down;
    setDirty();
}

int CAnimatedControl::getFrameIndex() const
{
    return (isOn() ? 2 : 0) + (pressed ? 1 : 0);
}

gui::MouseResult CSwitchControl::mouse(const gui::MouseEvent& event)
{
    if (!event.left || checkDefaultValue(event) || !reactsAt(event.where))
        return gui::MouseResult::Done;
    beginEdit();
    setPressed(true);
    goingOff = isOn();
    changeValue(1.0f);
    return gui::MouseResult::Track;
}

void CSwitchControl::mouseReleased(gui::DragEnd how)
{
    setPressed(false);
    if (goingOff && how == gui::DragEnd::Released)
        changeValue(0.0f);
    endEdit();
}

bool CSwitchControl::reactsAt(gui::CPoint /*where*/) const
{
    return true;
}

bool CTabSwitch::reactsAt(gui::CPoint where) const
{
    const bool onRightHalf = where.x > getWidth() / 2;
    return onRightHalf != isOn();
}

gui::MouseResult CSelectorButton::mouse(const gui::MouseEvent& event)
{
    if (!event.left)
        return gui::MouseResult::Done;
    setPressed(true);
    if (!isOn() || event.isDefaultClick()) {
        setValue(1.0f);
        notifyListener();
    }
    return gui::MouseResult::Track;
}

CPushButton::CPushButton(const gui::CRect& size, gui::CControlListener* controlListener, int controlTag,
                         gui::SharedBitmap filmStrip, std::string buttonCaption)
    : CAnimatedControl(size, controlListener, controlTag, std::move(filmStrip)), caption(std::move(buttonCaption))
{}

void CPushButton::draw(gui::CDrawContext& context)
{
    CAnimatedControl::draw(context);
    const int sink = isPressed() ? 1 : 0;
    context.drawString(caption, getBounds().movedBy({sink, sink}), {gui::kFont5, gui::kBlack});
}

gui::MouseResult CPushButton::mouse(const gui::MouseEvent& event)
{
    if (!event.left)
        return gui::MouseResult::Done;
    setPressed(true);
    notifyListener();
    return gui::MouseResult::Track;
}

int CPushButton::getFrameIndex() const
{
    return isPressed() ? kFrameCount - 1 : 0;
}

} // namespace reverb
