#pragma once

#include "platform/gui/views/CViewContainer.h"
#include "platform/gui/views/Menu.h"

#include <functional>
#include <optional>
#include <string>

namespace gui {

class FrameWindow;

/// What a frame needs from the editor that opened it. It is not called once the frame has been closed.
class FrameOwner
{
public:
    virtual void beginEdit(int tag) = 0;
    virtual void endEdit(int tag) = 0;
    virtual KnobMode getKnobMode() const = 0;

    /// Brings the views up to date with what other threads have posted. Runs before and after every input event.
    virtual void showPosted() = 0;

    /// One idle step, which keeps meters moving during a drag whatever the host does.
    virtual void doIdleStuff() = 0;

protected:
    ~FrameOwner() = default;
};

/// A line of text for the user to edit in place.
struct TextRequest
{
    CRect area; ///< In frame coordinates.
    std::string text;
    TextStyle style;
    CColor background;
    std::function<void(const std::string&)> accepted; ///< Not called when the user backs out.
};

/// The outermost container, shown in a child window of the host's.
///
/// The host may close the editor at any moment: while a menu or a dialog is up, or from inside a call that a control
/// made to it. The window then goes at once, open edits are ended, menus and dialogs return as if cancelled, and
/// controls stop telling their listeners. But the frame, its views and whatever it was given to `keep` stay alive until
/// every call into them has returned, so code in a view needs no checks of its own.
class CFrame final : public CViewContainer
{
public:
    CFrame(const CRect& size, FrameOwner& frameOwner, FrameWindow& frameWindow);
    ~CFrame() override;

    /// Makes a helper that works on the views and must live exactly as long as they do.
    template <typename Helper, typename... Arguments>
    Helper& keep(Arguments&&... arguments)
    {
        auto helper = std::make_shared<Helper>(std::forward<Arguments>(arguments)...);
        helpers.push_back(helper);
        return *helper;
    }

    /// False once the editor has been closed. From then on neither the editor nor its effect may be touched.
    bool isOpen() const { return owner != nullptr; }

    /// Ends the edits that are still open and cuts the frame off from its editor.
    void close();

    /// A modal view is drawn on top and gets every click, wherever it falls. Null ends that. Refused (false) while
    /// another view is modal.
    bool setModalView(CView* view);
    CView* getModalView() const { return modalView; }

    /// Brackets the changes of one gesture for the host. An end without a beginning is dropped.
    void beginEdit(int tag);
    void endEdit(int tag);

    KnobMode getKnobMode() const;

    /// Shows a menu with its corner at a point of the frame and waits for the choice.
    std::optional<MenuPath> popUpMenu(const Menu& menu, const COptionMenuScheme& scheme, CPoint where);

    /// Shows a message box with an OK button and waits for it.
    void showError(const std::string& caption, const std::string& text);

    /// Asks a question in a message box with OK and Cancel; true for OK.
    bool confirm(const std::string& caption, const std::string& text);

    /// For a call that may ask the user something behind the frame's back: a close cancels that dialog as well.
    void watchForDialogs(const std::function<void()>& call);

    /// Opens a text box and returns at once. Return, Tab or a click elsewhere accepts the text; Escape backs out.
    void editText(TextRequest request);

    /// Asks for an area of the frame to be drawn again.
    void invalidate(const CRect& area);

    void draw(CDrawContext& context) override;
    CFrame* getFrame() override { return this; }

private:
    friend class CFileSelector;

    FrameOwner* owner;
    FrameWindow& window;
    CView* modalView = nullptr;
    std::vector<int> openEdits;
    std::vector<std::shared_ptr<void>> helpers;
};

} // namespace gui
