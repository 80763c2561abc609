#pragma once

#include "limiter/editor/NeedleMeter.h"
#include "limiter/effect/EffectBase.h"
#include "platform/gui/AEffGUIEditor.h"

#include <utility>
#include <vector>

namespace limiter {

/// A window the size of its background image. It keeps controls and parameters in step in both directions, a control's
/// tag being its parameter's index, and feeds the gain-reduction meter.
class EditorBase : public gui::AEffGUIEditor, public gui::CControlListener
{
public:
    EditorBase(EffectBase& owner, const gui::SharedBitmap& backgroundImage);

    const EffectBase& getEffect() const { return effect; }

    /// Passes a change that the user made to the effect, and through it to the host.
    void valueChanged(gui::CControl& control) override;

protected:
    /// Makes the controls, at every opening.
    virtual void buildControls() = 0;

    /// Makes a control from the arguments and puts it on top of the others.
    template <typename Control, typename... Arguments>
    Control& addControl(Arguments&&... arguments)
    {
        Control& control = getFrame()->addView<Control>(std::forward<Arguments>(arguments)...);
        followParameter(control);
        return control;
    }

    void createMeter(gui::CPoint corner, const gui::SharedBitmap& face, gui::SharedBitmap overlay,
                     gui::CColor needleColour);

private:
    void populate(gui::CFrame& frame) override;
    void showParameter(int index, float value) override;
    void animate() override { updateMeter(); }

    void updateMeter();
    void followParameter(gui::CControl& control);

    EffectBase& effect;
    gui::SharedBitmap background;

    // Views of the present opening; no hook runs while the editor is closed.
    std::vector<gui::CControl*> controls; ///< Those that stand for a parameter.
    NeedleMeter* meter = nullptr;
};

} // namespace limiter
