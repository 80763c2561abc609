#pragma once

#include "tests/support/editor/Desktop.h"
#include "tests/support/editor/Input.h"
#include "tests/support/editor/Screenshot.h"
#include "tests/support/plugin/PluginHost.h"

#include <deque>
#include <functional>

namespace support {

/// A host's window with a plug-in's editor open in it, and a user at the mouse and keyboard. Like a real host it idles
/// the editor from a timer, which also fires inside menus and dialogs. Points are in the editor's coordinates, and each
/// gesture returns once it has been handled and the editor has been idled.
class EditorHost
{
public:
    /// Opens the editor. Several hosts at once need corners that keep them apart on the screen.
    explicit EditorHost(PluginHost& hostedPlugin, gui::CPoint cornerOnScreen = {20, 20});
    ~EditorHost();
    EditorHost(const EditorHost&) = delete;
    EditorHost& operator=(const EditorHost&) = delete;

    /// Throws when the plug-in refuses.
    void open();
    void close() const;

    HWND hostWindow() const { return window; }

    /// The plug-in's child window; null when there is none.
    HWND editorWindow() const { return GetWindow(window, GW_CHILD); }

    /// Handles every message that is waiting and idles the editor.
    void settle();

    /// Settles again and again until the condition holds. False after twenty seconds.
    [[nodiscard]] bool waitUntil(const std::function<bool()>& condition);

    /// Settles first.
    Screenshot screenshot();

    void moveTo(gui::CPoint point);
    void press(gui::CPoint point, Button button = Button::Left);
    void release(Button button = Button::Left);
    void click(gui::CPoint point, Button button = Button::Left);
    void drag(gui::CPoint from, gui::CPoint to, Button button = Button::Left);
    void wheel(gui::CPoint point, int notches);
    void type(std::string_view text);
    void pressKey(int key);

    // A gesture that opens a menu or a dialog does not return until that has gone, so what is to happen inside is laid
    // down beforehand. The steps run in order, from the timer. They may use Input.h, but none of the gestures above.

    void whenMenuOpens(std::function<void(HMENU)> action);

    /// Clicks its way through the menu and its submenus by the entries' texts.
    void chooseFromNextMenu(const std::vector<std::string>& path);

    /// The action must close the dialog, for instance with `queueKey`.
    void whenDialogOpens(std::function<void(HWND)> action);

    /// Presses a button, such as IDOK.
    void answerNextDialog(int button);

    /// True while a step is still waiting for its menu or dialog.
    bool hasStepsLeft() const { return !steps.empty(); }

private:
    static void CALLBACK onTimer(HWND window, UINT message, UINT_PTR self, DWORD time);

    POINT toScreen(gui::CPoint point) const;
    void idle() const;
    void runNextStep();

    PluginHost& plugin;
    HWND window;
    std::deque<std::function<bool()>> steps; ///< Each answers whether it is done.
    HMENU lastMenu = nullptr;
    HWND lastDialog = nullptr;
    DWORD lastProgress = 0;
};

} // namespace support
