#include "platform/gui/controls/CTextEdit.h"

#include "platform/gui/views/CFrame.h"

namespace gui {

MouseResult CTextEdit::mouse(const MouseEvent& event)
{
    CFrame* frame = getFrame();
    if (!event.left || !frame)
        return MouseResult::Done;

    // Automation may change the control's text while the box is open; text left as it was offered must not undo that.
    auto accepted = [this, offered = getText()](const std::string& typed) {
        if (typed == offered)
            return;
        beginEdit();
        setText(typed);
        notifyListener();
        endEdit();
    };
    frame->editText({getRectInFrame(), getText(), getTextStyle(), kBackColour, std::move(accepted)});
    return MouseResult::Done;
}

Cursor CTextEdit::getCursor(CPoint /*where*/) const
{
    return Cursor::Text;
}

} // namespace gui
