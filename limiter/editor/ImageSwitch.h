#pragma once

#include "limiter/editor/EditorBase.h"
#include "platform/gui/controls/COnOffButton.h"

#include <functional>

namespace limiter {

/// A button with two or more states, drawn from one image that holds their frames side by side. A click steps forward
/// and wraps round; with Shift or Alt it steps back.
class ImageSwitch : public gui::COnOffButton
{
public:
    ImageSwitch(const gui::CRect& size, EditorBase& editor, int controlTag, gui::SharedBitmap strip, int frames);

    /// The callback gets the new state at every click, before the listener is told.
    void setCallback(std::function<void(int state)> stateChanged) { callback = std::move(stateChanged); }

    /// With a parameter, the state is that parameter's real value.
    void setState(int state);

    void draw(gui::CDrawContext& context) override;
    bool onWheel(const gui::MouseEvent& event, float distance) override;

private:
    void step(const gui::MouseEvent& click) override;
    int getState() const;
    int shownFrame() const;

    const EffectBase& effect;
    gui::SharedBitmap bitmap;
    int frameCount;
    std::function<void(int)> callback;
};

} // namespace limiter
