#include "platform/gui/controls/COptionMenu.h"

#include "platform/gui/views/CFrame.h"

namespace gui {

COptionMenu::COptionMenu(const CRect& size, CControlListener* controlListener, int controlTag,
                         const COptionMenuScheme& colours)
    : CParamDisplay(size, controlListener, controlTag), scheme(colours)
{}

int COptionMenu::addEntry(std::string entryText, bool checked)
{
    entries.push_back(entryText == "-" ? MenuEntry::separator() : MenuEntry{std::move(entryText), checked});
    return getEntryCount() - 1;
}

void COptionMenu::checkEntry(int index, bool checked)
{
    entries.at(index).checked = checked;
}

bool COptionMenu::isCheckEntry(int index) const
{
    return entries.at(index).checked;
}

MouseResult COptionMenu::mouse(const MouseEvent& event)
{
    CFrame* frame = getFrame();
    if (!event.left || !frame)
        return MouseResult::Done;

    const CRect button = getRectInFrame();
    if (const auto choice = frame->popUpMenu(entries, scheme, {button.left, button.bottom})) {
        const int index = choice->front();
        checkEntry(index, !isCheckEntry(index));
        setValue(static_cast<float>(index));
        notifyListener();
    }
    return MouseResult::Done;
}

} // namespace gui
