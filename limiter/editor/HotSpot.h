#pragma once

#include "limiter/editor/EditorBase.h"

namespace limiter {

/// An invisible area over a printed mark. A click sets its parameter to the value printed there.
class HotSpot : public gui::CControl
{
public:
    HotSpot(const gui::CRect& size, EditorBase& editor, int controlTag, int realValue);

    void draw(gui::CDrawContext& /*context*/) override {}
    gui::MouseResult mouse(const gui::MouseEvent& event) override;
    gui::Cursor getCursor(gui::CPoint /*where*/) const override { return gui::Cursor::Hand; }

private:
    float targetValue;
};

} // namespace limiter
