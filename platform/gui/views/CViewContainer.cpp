#include "platform/gui/views/CViewContainer.h"

namespace gui {

CViewContainer::CViewContainer(const CRect& size, SharedBitmap backgroundImage)
    : CView(size), background(std::move(backgroundImage))
{}

void CViewContainer::adopt(std::unique_ptr<CView> view)
{
    view->parent = this;
    views.push_back(std::move(view));
    views.back()->setDirty();
}

void CViewContainer::setBackground(SharedBitmap image)
{
    background = std::move(image);
    setDirty();
}

void CViewContainer::draw(CDrawContext& context)
{
    drawAllExcept(context, nullptr);
}

void CViewContainer::drawAllExcept(CDrawContext& context, const CView* omitted)
{
    if (background)
        context.drawBitmap(*background, getBounds());
    for (const auto& view : views) {
        if (view.get() != omitted)
            drawView(context, *view, view->getViewSize());
    }
}

void CViewContainer::drawView(CDrawContext& context, CView& view, const CRect& area)
{
    if (!view.isVisible() || !area.overlaps(context.getClipRect()))
        return;
    const CDrawContext::Scope scope(context, area, area.topLeft());
    view.draw(context);
}

std::vector<CView*> CViewContainer::getViewsAt(CPoint where) const
{
    std::vector<CView*> found;
    for (const auto& view : views) {
        if (!view->isVisible() || !view->getMouseEnabled() || !view->getViewSize().contains(where))
            continue;
        if (const auto* container = dynamic_cast<const CViewContainer*>(view.get())) {
            const auto inner = container->getViewsAt(where - container->getViewSize().topLeft());
            found.insert(found.begin(), inner.begin(), inner.end());
        } else {
            found.insert(found.begin(), view.get());
        }
    }
    return found;
}

} // namespace gui
