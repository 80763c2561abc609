#include "reverb/editor/controls/SelectorGroup.h"

#include <algorithm>

namespace reverb {

void CSelectorGroup::createButtons(gui::CControlListener& listener, int firstTag,
                                   std::span<const gui::SharedBitmap> strips, int pitch)
{
    for (const gui::SharedBitmap& strip : strips) {
        const int index = static_cast<int>(buttons.size());
        const auto size =
            gui::CRect::at({0, index * pitch}, strip->getWidth(), strip->getHeight() / CAnimatedControl::kFrameCount);
        buttons.push_back(&addView<CSelectorButton>(size, &listener, firstTag + index, strip));
    }
}

void CSelectorGroup::light(const std::function<bool(float value)>& isChosen)
{
    const auto lit = std::ranges::find_if(
        buttons, [&](const CSelectorButton* button) { return isChosen(valueForTag(button->getTag())); });
    for (auto button = buttons.begin(); button != buttons.end(); ++button)
        (*button)->setValue(button == lit ? 1.0f : 0.0f);
}

bool CSelectorGroup::hasTag(int tag) const
{
    return tag >= buttons.front()->getTag() && tag <= buttons.back()->getTag();
}

float CSelectorGroup::valueForTag(int tag) const
{
    return static_cast<float>(tag - buttons.front()->getTag()) * getStep();
}

} // namespace reverb
