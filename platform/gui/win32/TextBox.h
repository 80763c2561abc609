#pragma once

#include "platform/gui/views/CFrame.h"
#include "platform/gui/win32/ChildWindow.h"
#include "platform/gui/win32/Gdi.h"
#include "platform/vst/AEffect.h"

namespace gui {

/// A Windows edit control laid over a view while the user types.
class TextBox
{
public:
    enum class Outcome
    {
        Accepted,
        Abandoned
    };

    /// Opens with the whole text selected and takes the keyboard. Its messages go to the handler.
    TextBox(HWND parent, TextRequest textRequest, std::weak_ptr<MessageHandler> handler);

    HWND getWindow() const { return window.get(); }

    /// What one of the box's own messages means for the entry, if it ends it.
    static std::optional<Outcome> outcomeOf(const Message& message);

    /// Sets the colours for painting the box and returns its background brush.
    HBRUSH prepareColours(HDC dc) const;

    /// Types a key that the host has kept from the window. False for a key that a line of text has no use for.
    bool type(const vst::VstKeyCode& key) const;

    /// Takes the box down, and then hands over the text if it was accepted.
    void finish(Outcome outcome);

private:
    TextRequest request;
    GdiObject<HFONT> font;
    GdiObject<HBRUSH> backgroundBrush;
    ChildWindow window;
};

} // namespace gui
