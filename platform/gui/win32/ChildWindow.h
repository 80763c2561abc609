#pragma once

#include "platform/gui/draw/Geometry.h"

#include <windows.h>

#include <memory>
#include <optional>

namespace gui {

struct Message
{
    HWND window;
    UINT id;
    WPARAM wParam;
    LPARAM lParam;
};

/// Gets the first look at a window's messages.
class MessageHandler
{
public:
    /// Nothing leaves the message to the window's class.
    virtual std::optional<LRESULT> onMessage(const Message& message) = 0;

protected:
    ~MessageHandler() = default;
};

/// A child window whose messages pass through a handler, which is kept alive for as long as it works on one.
/// No window class points into the DLL, and the window stops doing so the moment it is destroyed or let go of,
/// so that nothing Windows holds can call into a DLL that has been unloaded.
class ChildWindow
{
public:
    enum class Kind
    {
        Blank,
        TextEntry
    };

    ChildWindow() = default;
    ~ChildWindow() { destroy(); }
    ChildWindow(const ChildWindow&) = delete;
    ChildWindow& operator=(const ChildWindow&) = delete;

    bool create(Kind kind, DWORD style, HWND parent, const CRect& area, std::weak_ptr<MessageHandler> messageHandler);

    /// [any thread] Only its own thread can destroy a window, so any other one lets go of it and asks it to close.
    void destroy();

    /// Null when there is no window, also after the host has destroyed the parent.
    HWND get() const;

    bool belongsToThisThread() const;

private:
    static LRESULT CALLBACK route(HWND window, UINT id, WPARAM wParam, LPARAM lParam);

    HWND letGo();

    HWND handle = nullptr;
    WNDPROC classProcedure = nullptr;
    std::weak_ptr<MessageHandler> handler;
};

} // namespace gui
