#pragma once

#include "platform/gui/PostedParameters.h"
#include "platform/gui/views/CFrame.h"
#include "platform/system/CriticalSection.h"
#include "platform/vst/AudioEffectX.h"

#include <atomic>
#include <memory>

namespace gui {

/// The base of an editor built from views. It opens and closes the frame for the host and carries parameter changes
/// from any thread to the GUI thread. Its hooks run only while the editor is open, and never at the same time as a
/// `close` from another thread, which waits for them.
class AEffGUIEditor : public vst::AEffEditor, private FrameOwner
{
public:
    /// The size is that of the window, in pixels.
    AEffGUIEditor(vst::AudioEffectX& owningEffect, int width, int height);

    /// Closes the editor without `closing`; a subclass that needs the hook calls `close` in its own destructor.
    ~AEffGUIEditor() override;

    vst::ERect& getRect() override { return rect; }

    /// False when the editor is open already or its window cannot be made.
    bool open(void* parentWindow) override;
    void close() override;
    bool isOpen() const override { return getWindow() != nullptr; }

    /// Shows what was posted, runs `animate` and paints what has become dirty.
    void idle() override;

    /// [any thread] Only posts the value; `showParameter` gets it at the next idle.
    void setParameter(int index, float value) final;

    bool onKeyDown(const vst::VstKeyCode& key) override;
    bool onWheel(float distance) override;
    bool setKnobMode(int mode) override;

protected:
    /// Fills a new frame with views that show the effect's present state.
    virtual void populate(CFrame& frame) = 0;

    /// Shows the latest value of a parameter that has changed.
    virtual void showParameter(int index, float value) = 0;

    /// Shows the parameters that have changed. Extend it to show whatever else was posted. It runs at every idle and
    /// round every input event, so that a control's echo from the effect is on screen at once.
    void showPosted() override;

    /// Moves whatever moves by itself; runs at every idle.
    virtual void animate() = 0;

    /// The editor is about to close: the last moment to read the views, and the one to forget them.
    virtual void closing() {}

    /// Null while the editor is closed.
    CFrame* getFrame() const;

private:
    void beginEdit(int tag) override;
    void endEdit(int tag) override;
    KnobMode getKnobMode() const override { return knobMode; }
    void doIdleStuff() override { idle(); }

    std::shared_ptr<FrameWindow> getWindow() const;
    void setWindow(std::shared_ptr<FrameWindow> newWindow);

    /// Runs `work` on the window, with the views to itself, unless the editor is closed.
    template <typename Work>
    void withWindow(Work work);

    void takeDown(FrameWindow& shown);

    vst::AudioEffectX& editedEffect;
    vst::ERect rect;
    PostedParameters posted;
    std::atomic<KnobMode> knobMode = KnobMode::Circular;
    mutable sys::CriticalSection windowLock; ///< Guards the pointer, not the window.
    std::shared_ptr<FrameWindow> window;
    std::weak_ptr<FrameWindow> closedWindow; ///< Outlives a close while a call into it is still under way.
};

} // namespace gui
