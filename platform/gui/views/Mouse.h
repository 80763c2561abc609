#pragma once

#include "platform/gui/draw/Geometry.h"

namespace gui {

/// The pointer's position, in the coordinates of the view that is told, and the buttons and keys that are down.
struct MouseEvent
{
    CPoint where{};
    bool left = false;
    bool right = false;
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool windowsKey = false;

    /// The left button with Control and nothing else, which asks a control for its default value.
    constexpr bool isDefaultClick() const { return left && control && !right && !shift && !alt && !windowsKey; }

    /// The same event for a view whose top-left corner lies at `corner`.
    constexpr MouseEvent relativeTo(CPoint corner) const
    {
        MouseEvent moved = *this;
        moved.where = where - corner;
        return moved;
    }
};

/// A view's answer to a button press.
enum class MouseResult
{
    Done,  ///< The click is over as far as the view is concerned.
    Track, ///< The view follows the mouse until the button comes up.
};

enum class DragEnd
{
    Released,  ///< The user let go of the button.
    Cancelled, ///< The capture was lost: to a menu, a dialog or another program.
};

enum class Cursor
{
    Arrow,
    Hand,
    Text
};

/// How knobs follow the mouse, numbered as the host numbers them.
enum class KnobMode
{
    Circular = 0,
    RelativeCircular = 1,
    Linear = 2
};

} // namespace gui
