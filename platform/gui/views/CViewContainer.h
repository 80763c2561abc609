#pragma once

#include "platform/gui/views/CView.h"

#include <memory>
#include <utility>
#include <vector>

namespace gui {

/// A view that owns other views and shows them over a background image, later ones on top of earlier ones.
/// Views are never taken out again, so a reference to one holds as long as the frame does: hide them instead.
class CViewContainer : public CView
{
public:
    explicit CViewContainer(const CRect& size, SharedBitmap backgroundImage = nullptr);

    /// Makes a view from the arguments and puts it on top of the others.
    template <typename View, typename... Arguments>
    View& addView(Arguments&&... arguments)
    {
        auto view = std::make_unique<View>(std::forward<Arguments>(arguments)...);
        View& added = *view;
        adopt(std::move(view));
        return added;
    }

    void setBackground(SharedBitmap image);
    const SharedBitmap& getBackground() const { return background; }

    void draw(CDrawContext& context) override;

    /// The views under a point that take the mouse, topmost first, with those inside nested containers in place of
    /// the containers themselves.
    std::vector<CView*> getViewsAt(CPoint where) const;

protected:
    /// Draws a view whose rectangle in the context's coordinates is `area`, if it is in the clip area.
    static void drawView(CDrawContext& context, CView& view, const CRect& area);

    /// Draws the background and every view but one.
    void drawAllExcept(CDrawContext& context, const CView* omitted);

private:
    void adopt(std::unique_ptr<CView> view);

    SharedBitmap background;
    std::vector<std::unique_ptr<CView>> views;
};

} // namespace gui
