#include "reverb/editor/ParameterViews.h"

#include "reverb/editor/controls/ReverbSlider.h"
#include "reverb/editor/controls/RotaryKnob.h"
#include "reverb/effect/EngineValues.h"

namespace reverb {

ParameterViews::ParameterViews(gui::CFrame& editorFrame, gui::CControlListener& controlListener, Images& editorImages)
    : frame(editorFrame), listener(controlListener), images(editorImages),
      earlyPage(frame.addView<gui::CViewContainer>(layout::kPage, images[Image::EarlyPage])),
      eqPage(frame.addView<gui::CViewContainer>(layout::kPage, images[Image::EqPage]))
{
    controls[Parameter::TabControl] =
        &frame.addView<CTabSwitch>(layout::kTabs, &listener, Parameter::TabControl, images[Image::Tabs]);
    for (const layout::Switch& place : layout::kSwitches)
        createParameterSwitch(place);
    for (const layout::Slider& place : layout::kSliders)
        createSlider(place);
    for (const layout::Knob& place : layout::kKnobs) {
        controls[place.parameter] = &eqPage.addView<CRotaryKnob>(place.rect, &listener, place.parameter);
        createParameterField(eqPage, place.fieldRect(), place.parameter, gui::kFont6);
    }
    for (const layout::Selector& place : layout::kSelectors)
        createSelector(place);
}

gui::CViewContainer& ParameterViews::getParent(layout::Parent parent) const
{
    if (parent == layout::Parent::Frame)
        return frame;
    return parent == layout::Parent::EarlyPage ? earlyPage : eqPage;
}

void ParameterViews::createParameterSwitch(const layout::Switch& place)
{
    gui::CViewContainer& parent = getParent(place.parent);
    controls[place.parameter] =
        &parent.addView<CSwitchControl>(place.rect, &listener, place.parameter, images[place.image]);
}

void ParameterViews::createParameterField(gui::CViewContainer& parent, const gui::CRect& rect, int index,
                                          gui::Font font)
{
    fields[index] = &parent.addView<CValueField>(rect, &listener, index, font, parameterRow(index));
}

void ParameterViews::createSlider(const layout::Slider& place)
{
    gui::CViewContainer& parent = getParent(place.parent);
    const auto origin = place.centred ? CReverbSlider::Origin::Middle : CReverbSlider::Origin::Bottom;
    controls[place.parameter] = &parent.addView<CReverbSlider>(place.rect(), &listener, place.parameter,
                                                               images[Image::FaderHandle], images[place.track], origin);
    createParameterField(parent, place.fieldRect(), place.parameter, gui::kFont5);
}

void ParameterViews::createSelector(const layout::Selector& place)
{
    std::vector<gui::SharedBitmap> strips;
    for (const Image image : place.buttons)
        strips.push_back(images[image]);
    auto& group = getParent(place.parent).addView<CSelectorGroup>(place.rect, images[place.background]);
    group.createButtons(listener, place.firstTag, strips, place.pitch);
    selectors.push_back({place, group});
}

void ParameterViews::show(int index, float value, float real, const ParameterDescriptor& range)
{
    if (gui::CControl* control = controls[index])
        control->setValue(value);
    if (CValueField* field = fields[index]) {
        field->setParameterRange(range);
        field->setValue(real);
    }
    for (const Selector& selector : selectors) {
        if (selector.place.parameter != index)
            continue;
        // A host may send a value between two buttons' own, so the lit button is the one whose value runs the same.
        const int setting = settingOf(index, value);
        selector.group.light([&](float own) { return settingOf(index, selector.orient(own)) == setting; });
    }
    if (index == Parameter::TabControl) {
        earlyPage.setVisible(value < 0.5f);
        eqPage.setVisible(!earlyPage.isVisible());
        // At exactly one half a switch is off, and the tab has to match the page.
        controls[index]->setValue(showsEqPage() ? 1.0f : 0.0f);
    }
}

void ParameterViews::setDefaultValue(int index, float value)
{
    if (controls[index] && index != Parameter::TabControl)
        controls[index]->setDefaultValue(value);
}

std::optional<ParameterViews::Change> ParameterViews::getSelection(int tag) const
{
    for (const Selector& selector : selectors) {
        if (selector.group.hasTag(tag))
            return Change{selector.place.parameter, selector.orient(selector.group.valueForTag(tag))};
    }
    return std::nullopt;
}

} // namespace reverb
