#pragma once

#include "platform/gui/controls/CParamDisplay.h"

namespace gui {

/// Text that the user can click and type over. When other text is accepted, the listener is told inside an edit of
/// its own and finds what was typed in `getText`.
class CTextEdit : public CParamDisplay
{
public:
    using CParamDisplay::CParamDisplay;

    MouseResult mouse(const MouseEvent& event) override;
    Cursor getCursor(CPoint where) const override;
};

} // namespace gui
