#include "platform/gui/views/CFrame.h"

#include "platform/gui/win32/Dialogs.h"
#include "platform/gui/win32/FrameWindow.h"

#include <algorithm>

namespace gui {

CFrame::CFrame(const CRect& size, FrameOwner& frameOwner, FrameWindow& frameWindow)
    : CViewContainer(size), owner(&frameOwner), window(frameWindow)
{}

CFrame::~CFrame()
{
    // A helper may lean on those made before it, and on the views.
    while (!helpers.empty())
        helpers.pop_back();
}

void CFrame::close()
{
    FrameOwner* lastOwner = std::exchange(owner, nullptr);
    for (const int tag : std::exchange(openEdits, {}))
        lastOwner->endEdit(tag);
}

bool CFrame::setModalView(CView* view)
{
    if (view && modalView && view != modalView)
        return false;
    modalView = view;
    return true;
}

void CFrame::beginEdit(int tag)
{
    if (!isOpen())
        return;
    openEdits.push_back(tag);
    owner->beginEdit(tag);
}

void CFrame::endEdit(int tag)
{
    const auto edit = std::ranges::find(openEdits, tag);
    if (edit == openEdits.end())
        return;
    openEdits.erase(edit);
    owner->endEdit(tag);
}

KnobMode CFrame::getKnobMode() const
{
    return isOpen() ? owner->getKnobMode() : KnobMode::Circular;
}

std::optional<MenuPath> CFrame::popUpMenu(const Menu& menu, const COptionMenuScheme& scheme, CPoint where)
{
    return window.runMenu(menu, scheme, where);
}

void CFrame::showError(const std::string& caption, const std::string& text)
{
    window.runDialog([&](HWND top) { return showMessageBox(top, caption, text, MB_OK | MB_ICONERROR); });
}

bool CFrame::confirm(const std::string& caption, const std::string& text)
{
    return window.runDialog([&](HWND top) { return showMessageBox(top, caption, text, MB_OKCANCEL | MB_ICONWARNING); });
}

void CFrame::watchForDialogs(const std::function<void()>& call)
{
    window.watchForDialogs([&](HWND) { call(); });
}

void CFrame::editText(TextRequest request)
{
    window.openTextBox(std::move(request));
}

void CFrame::invalidate(const CRect& area)
{
    if (isOpen())
        window.invalidate(area.intersection(getBounds()));
}

void CFrame::draw(CDrawContext& context)
{
    context.fillRect(getBounds(), kBlack);
    drawAllExcept(context, modalView);
    if (modalView)
        drawView(context, *modalView, modalView->getRectInFrame());
}

} // namespace gui
