#include "platform/gui/win32/TextBox.h"

#include <array>

namespace gui {
namespace {

using vst::VirtualKey;

constexpr int kLongestText = 255;

/// Ascenders and descenders need this much more than the font's size, and the edit control clips them.
constexpr int kLineSpacing = 3;

/// The message that a key of the host's would have been, had it reached the window.
struct KeyMessage
{
    VirtualKey key;
    UINT id;
    WPARAM code;
};

constexpr std::array<KeyMessage, 14> kKeyMessages{{
    {VirtualKey::Back, WM_CHAR, '\b'},
    {VirtualKey::Space, WM_CHAR, ' '},
    {VirtualKey::Add, WM_CHAR, '+'},
    {VirtualKey::Subtract, WM_CHAR, '-'},
    {VirtualKey::Decimal, WM_CHAR, '.'},
    {VirtualKey::Tab, WM_KEYDOWN, VK_TAB},
    {VirtualKey::Return, WM_KEYDOWN, VK_RETURN},
    {VirtualKey::Enter, WM_KEYDOWN, VK_RETURN},
    {VirtualKey::Escape, WM_KEYDOWN, VK_ESCAPE},
    {VirtualKey::End, WM_KEYDOWN, VK_END},
    {VirtualKey::Home, WM_KEYDOWN, VK_HOME},
    {VirtualKey::Left, WM_KEYDOWN, VK_LEFT},
    {VirtualKey::Right, WM_KEYDOWN, VK_RIGHT},
    {VirtualKey::Delete, WM_KEYDOWN, VK_DELETE},
}};

std::optional<KeyMessage> messageFor(const vst::VstKeyCode& code)
{
    const auto key = static_cast<VirtualKey>(code.virtualKey);
    if (const auto* known = std::ranges::find(kKeyMessages, key, &KeyMessage::key); known != kKeyMessages.end())
        return *known;
    if (key >= VirtualKey::Numpad0 && key <= VirtualKey::Numpad9)
        return KeyMessage{key, WM_CHAR, '0' + static_cast<WPARAM>(key) - static_cast<WPARAM>(VirtualKey::Numpad0)};
    if (code.character > 0)
        return KeyMessage{key, WM_CHAR, static_cast<WPARAM>(code.character)};
    return std::nullopt;
}

DWORD styleFor(Alignment alignment)
{
    if (alignment == Alignment::Left)
        return ES_LEFT;
    return alignment == Alignment::Centre ? ES_CENTER : ES_RIGHT;
}

} // namespace

TextBox::TextBox(HWND parent, TextRequest textRequest, std::weak_ptr<MessageHandler> handler)
    : request(std::move(textRequest)), font(makeFont(request.style.font)),
      backgroundBrush(CreateSolidBrush(toColorRef(request.background)))
{
    // The control writes from its top edge, which is placed so that the text stays where the view showed it.
    const int size = request.style.font.size;
    const CPoint corner{request.area.left, request.area.top + (request.area.height() - size) / 2 - 1};
    const auto area = CRect::at(corner, request.area.width(), size + kLineSpacing);
    if (!window.create(ChildWindow::Kind::TextEntry, ES_AUTOHSCROLL | styleFor(request.style.alignment), parent, area,
                       std::move(handler)))
        return;

    const HWND edit = window.get();
    SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    SendMessageA(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    SendMessageA(edit, EM_SETLIMITTEXT, kLongestText, 0);
    SetWindowTextA(edit, request.text.c_str());
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SetFocus(edit);
}

std::optional<TextBox::Outcome> TextBox::outcomeOf(const Message& message)
{
    const auto isKey = [&](WPARAM key) { return message.id == WM_KEYDOWN && message.wParam == key; };
    if (isKey(VK_RETURN) || isKey(VK_TAB) || message.id == WM_KILLFOCUS)
        return Outcome::Accepted;
    if (isKey(VK_ESCAPE))
        return Outcome::Abandoned;
    return std::nullopt;
}

HBRUSH TextBox::prepareColours(HDC dc) const
{
    SetTextColor(dc, toColorRef(request.style.colour));
    SetBkColor(dc, toColorRef(request.background));
    return backgroundBrush.get();
}

bool TextBox::type(const vst::VstKeyCode& key) const
{
    const auto message = messageFor(key);
    if (message)
        SendMessageA(window.get(), message->id, message->code, 0); // May finish the entry and so destroy this object.
    return message.has_value();
}

void TextBox::finish(Outcome outcome)
{
    const bool accepted = outcome == Outcome::Accepted && window.get();
    std::array<char, kLongestText + 1> text{};
    if (accepted)
        GetWindowTextA(window.get(), text.data(), text.size());
    window.destroy();
    if (accepted)
        request.accepted(text.data());
}

} // namespace gui
