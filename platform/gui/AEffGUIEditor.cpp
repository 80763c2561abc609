#include "platform/gui/AEffGUIEditor.h"

#include "platform/gui/win32/FrameWindow.h"
#include "platform/system/win32/OwnModule.h"

#include <cmath>

namespace gui {

AEffGUIEditor::AEffGUIEditor(vst::AudioEffectX& owningEffect, int width, int height)
    : editedEffect(owningEffect), rect{.bottom = static_cast<std::int16_t>(height),
                                       .right = static_cast<std::int16_t>(width)},
      posted(owningEffect.getNumParameters())
{}

AEffGUIEditor::~AEffGUIEditor()
{
    withWindow([this](FrameWindow& shown) { takeDown(shown); });

    // The host is destroying the plug-in from inside one of its menus or dialogs. Unloading comes next, and that call
    // would then return into code that is no longer there.
    if (!closedWindow.expired())
        sys::pinOwnModule();
}

std::shared_ptr<FrameWindow> AEffGUIEditor::getWindow() const
{
    const std::scoped_lock guard(windowLock);
    return window;
}

void AEffGUIEditor::setWindow(std::shared_ptr<FrameWindow> newWindow)
{
    const std::scoped_lock guard(windowLock);
    window = std::move(newWindow);
}

template <typename Work>
void AEffGUIEditor::withWindow(Work work)
{
    const auto shown = getWindow();
    if (!shown)
        return;
    const auto entered = shown->enter();
    if (shown->getFrame().isOpen())
        work(*shown);
}

CFrame* AEffGUIEditor::getFrame() const
{
    const auto shown = getWindow();
    return shown ? &shown->getFrame() : nullptr;
}

bool AEffGUIEditor::open(void* parentWindow)
{
    if (isOpen())
        return false;
    const auto shown =
        std::make_shared<FrameWindow>(CRect{0, 0, rect.right, rect.bottom}, static_cast<FrameOwner&>(*this));
    if (!shown->attach(static_cast<HWND>(parentWindow)))
        return false;

    // The views are about to read the effect's present state, which is newer than anything posted so far.
    for (int index = 0; index < posted.size(); ++index)
        posted.take(index);

    const auto entered = shown->enter();
    setWindow(shown);
    try {
        populate(shown->getFrame());
    } catch (...) {
        takeDown(*shown);
        throw;
    }
    return true;
}

void AEffGUIEditor::close()
{
    if (const auto shown = getWindow())
        shown->interrupt();
    withWindow([this](FrameWindow& shown) {
        closing();
        takeDown(shown);
    });
}

void AEffGUIEditor::takeDown(FrameWindow& shown)
{
    if (closedWindow.expired())
        closedWindow = shown.weak_from_this();
    setWindow(nullptr);
    shown.close();
}

void AEffGUIEditor::idle()
{
    withWindow([this](FrameWindow& shown) {
        showPosted();
        animate();
        shown.paintNow();
    });
}

void AEffGUIEditor::setParameter(int index, float value)
{
    posted.post(index, value);
}

void AEffGUIEditor::showPosted()
{
    for (int index = 0; index < posted.size(); ++index) {
        if (const auto value = posted.take(index))
            showParameter(index, *value);
    }
}

bool AEffGUIEditor::onKeyDown(const vst::VstKeyCode& key)
{
    bool used = false;
    withWindow([&](FrameWindow& shown) { used = shown.onHostKey(key); });
    return used;
}

bool AEffGUIEditor::onWheel(float distance)
{
    bool used = false;
    withWindow([&](FrameWindow& shown) { used = std::isfinite(distance) && shown.onHostWheel(distance); });
    return used;
}

bool AEffGUIEditor::setKnobMode(int mode)
{
    const auto chosen = static_cast<KnobMode>(mode);
    if (chosen < KnobMode::Circular || chosen > KnobMode::Linear)
        return false;
    knobMode = chosen;
    return true;
}

void AEffGUIEditor::beginEdit(int tag)
{
    if (editedEffect.isValidParameter(tag))
        editedEffect.beginEdit(tag);
}

void AEffGUIEditor::endEdit(int tag)
{
    if (editedEffect.isValidParameter(tag))
        editedEffect.endEdit(tag);
}

} // namespace gui
