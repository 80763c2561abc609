#include "platform/gui/views/CView.h"

#include "platform/gui/views/CFrame.h"

namespace gui {

CView::CView(const CRect& size) : viewSize(size) {}

MouseResult CView::mouse(const MouseEvent& /*event*/)
{
    return MouseResult::Done;
}

void CView::mouseMoved(const MouseEvent& /*event*/) {}

void CView::mouseHeld(std::chrono::milliseconds /*duration*/) {}

void CView::mouseReleased(DragEnd /*how*/) {}

bool CView::onWheel(const MouseEvent& /*event*/, float /*distance*/)
{
    return false;
}

Cursor CView::getCursor(CPoint /*where*/) const
{
    return Cursor::Arrow;
}

void CView::setViewSize(const CRect& size)
{
    setDirty();
    viewSize = size;
    setDirty();
}

CRect CView::getRectInFrame() const
{
    return parent ? viewSize.movedBy(parent->getRectInFrame().topLeft()) : viewSize;
}

void CView::setVisible(bool shown)
{
    if (shown == visible)
        return;
    setDirty();
    visible = shown;
    setDirty();
}

bool CView::isShowing() const
{
    return visible && (!parent || parent->isShowing());
}

void CView::setDirty()
{
    if (CFrame* frame = getFrame(); frame && isShowing())
        frame->invalidate(getRectInFrame());
}

CFrame* CView::getFrame()
{
    return parent ? parent->getFrame() : nullptr;
}

} // namespace gui
