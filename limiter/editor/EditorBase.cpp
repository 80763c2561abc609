#include "limiter/editor/EditorBase.h"

namespace limiter {

EditorBase::EditorBase(EffectBase& owner, const gui::SharedBitmap& backgroundImage)
    : AEffGUIEditor(owner, backgroundImage->getWidth(), backgroundImage->getHeight()), effect(owner),
      background(backgroundImage)
{
    AEffGUIEditor::setKnobMode(static_cast<int>(gui::KnobMode::Linear));
}

void EditorBase::populate(gui::CFrame& frame)
{
    controls.clear();
    meter = nullptr;
    frame.setBackground(background);
    buildControls();
}

void EditorBase::followParameter(gui::CControl& control)
{
    const int index = control.getTag();
    if (!effect.isValidParameter(index))
        return;
    controls.push_back(&control);
    control.setValue(effect.getParameter(index));
    control.setDefaultValue(effect.valueToNormalized(index, effect.getParameterDefault(index)));
}

void EditorBase::createMeter(gui::CPoint corner, const gui::SharedBitmap& face, gui::SharedBitmap overlay,
                             gui::CColor needleColour)
{
    meter = &addControl<NeedleMeter>(face->getBounds().movedBy(corner), face, std::move(overlay), needleColour);
}

void EditorBase::showParameter(int index, float value)
{
    for (gui::CControl* control : controls) {
        if (control->getTag() == index)
            control->setValue(value);
    }
}

void EditorBase::valueChanged(gui::CControl& control)
{
    if (effect.isValidParameter(control.getTag()))
        effect.setParameterAutomated(control.getTag(), control.getValue());
}

void EditorBase::updateMeter()
{
    if (meter)
        meter->setMeterValue(effect.readMeterRing());
}

} // namespace limiter
