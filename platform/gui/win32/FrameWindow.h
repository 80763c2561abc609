#pragma once

#include "platform/gui/win32/Dialogs.h"
#include "platform/gui/win32/MouseInput.h"
#include "platform/gui/win32/PopupMenu.h"
#include "platform/gui/win32/TextBox.h"
#include "platform/system/CriticalSection.h"

#include <mutex>

namespace gui {

/// One opening of an editor: the window, its back buffer and the frame of views in it. The editor holds it while it is
/// open, and so does every call that is under way in it, which is what lets a close arrive in the middle of one.
class FrameWindow final : public MessageHandler, public std::enable_shared_from_this<FrameWindow>
{
public:
    FrameWindow(const CRect& size, FrameOwner& frameOwner);

    /// Makes the window inside the host's.
    bool attach(HWND parent);

    /// Whoever works on the views holds this. It is contended only by a close from another thread.
    [[nodiscard]] std::scoped_lock<sys::CriticalSection> enter() { return std::scoped_lock(viewLock); }

    /// [any thread, without `enter`] Asks a menu or a dialog that is up to go, so that a close need not wait for the
    /// user.
    void interrupt();

    /// Ends the open edits and takes down the window with whatever is up over it.
    void close();

    CFrame& getFrame() { return frame; }

    void invalidate(const CRect& area);

    /// Puts what is dirty on the screen now rather than when the host next pumps messages.
    void paintNow();

    /// The wheel and the keys, for hosts that hand them over themselves.
    bool onHostWheel(float distance);
    bool onHostKey(const vst::VstKeyCode& key);

    std::optional<MenuPath> runMenu(const Menu& entries, const COptionMenuScheme& scheme, CPoint where);

    /// Runs a dialog over the host's top window. Its answer, or false when the editor was closed meanwhile.
    bool runDialog(const std::function<bool(HWND top)>& show);

    /// Runs `work`. A close meanwhile cancels any dialog that it has put up.
    void watchForDialogs(const std::function<void(HWND top)>& work);

    void openTextBox(TextRequest request);

    std::optional<LRESULT> onMessage(const Message& message) override;

private:
    std::optional<LRESULT> onFrameMessage(const Message& message);
    std::optional<LRESULT> onMouseMessage(const Message& message);
    std::optional<LRESULT> onTextBoxMessage(const Message& message);

    /// Runs `handle` with the views brought up to date before and after.
    template <typename Handle>
    void takeInput(Handle handle);

    void paint(HDC device);
    void prepareForNestedLoop();
    void dismissNestedLoop();
    void finishTextBox(TextBox::Outcome outcome);

    sys::CriticalSection viewLock;
    FrameOwner& owner; ///< Valid only while the frame is open.
    ChildWindow window;
    CFrame frame;
    MouseInput mouse;
    COffscreenContext backBuffer;
    std::vector<CRect> dirtyAreas; ///< What the back buffer does not show yet. No two overlap.
    std::unique_ptr<TextBox> textBox;
    std::optional<PopupMenu> menu;
    std::optional<DialogWatch> dialogs;
};

} // namespace gui
