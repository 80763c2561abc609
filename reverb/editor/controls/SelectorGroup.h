#pragma once

#include "platform/gui/views/CViewContainer.h"
#include "reverb/editor/controls/AnimatedControl.h"

#include <functional>
#include <span>
#include <vector>

namespace reverb {

/// A column of buttons of which one is lit: the top one for the value 0, the bottom one for 1.
class CSelectorGroup final : public gui::CViewContainer
{
public:
    using CViewContainer::CViewContainer;

    /// Makes a button for each film strip, `pitch` pixels apart, with tags that count up from the first.
    void createButtons(gui::CControlListener& listener, int firstTag, std::span<const gui::SharedBitmap> strips,
                       int pitch);

    /// Lights the first button whose own value this picks, and puts out the others.
    void light(const std::function<bool(float value)>& isChosen);

    bool hasTag(int tag) const;

    /// The value that the button with this tag stands for.
    float valueForTag(int tag) const;

private:
    float getStep() const { return 1.0f / static_cast<float>(buttons.size() - 1); }

    std::vector<CSelectorButton*> buttons;
};

} // namespace reverb
