#pragma once

#include "platform/gui/views/CFrame.h"
#include "reverb/editor/Layout.h"
#include "reverb/editor/controls/SelectorGroup.h"
#include "reverb/editor/controls/ValueField.h"

namespace reverb {

/// The controls of all the parameters, on the frame and on its two pages.
class ParameterViews
{
public:
    /// A parameter and the normalised value that it is to take.
    struct Change
    {
        int parameter;
        float value;
    };

    ParameterViews(gui::CFrame& editorFrame, gui::CControlListener& controlListener, Images& editorImages);

    /// Moves a parameter's controls. Tab Control also turns the page.
    void show(int index, float value, float real, const ParameterDescriptor& range);

    /// Sets the value that a Control-click goes to.
    void setDefaultValue(int index, float value);

    /// A parameter's fader, knob or switch; null for one that has a selector group.
    gui::CControl* getControl(int index) const { return controls[index]; }

    bool showsEqPage() const { return eqPage.isVisible(); }

    /// What a click on a selector button asks for; nothing for any other tag.
    std::optional<Change> getSelection(int tag) const;

private:
    struct Selector
    {
        const layout::Selector& place;
        CSelectorGroup& group;

        /// Turns the parameter's value into the group's, and back.
        float orient(float value) const { return place.topIsMaximum ? 1.0f - value : value; }
    };

    gui::CViewContainer& getParent(layout::Parent parent) const;
    void createParameterSwitch(const layout::Switch& place);
    void createParameterField(gui::CViewContainer& parent, const gui::CRect& rect, int index, gui::Font font);
    void createSlider(const layout::Slider& place);
    void createSelector(const layout::Selector& place);

    gui::CFrame& frame;
    gui::CControlListener& listener;
    Images& images;
    gui::CViewContainer& earlyPage;
    gui::CViewContainer& eqPage;
    std::array<gui::CControl*, kParameterCount> controls{};
    std::array<CValueField*, kParameterCount> fields{};
    std::vector<Selector> selectors;
};

} // namespace reverb
