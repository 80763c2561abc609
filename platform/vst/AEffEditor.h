#pragma once

#include "platform/vst/AEffect.h"

namespace vst {

/// An effect's window, as the host and the effect see it. Everything but setParameter runs on the GUI thread.
class AEffEditor
{
public:
    virtual ~AEffEditor() = default;

    /// The window's extent, known before it opens. The host keeps the address.
    virtual ERect& getRect() = 0;

    /// Opens the editor as a child of the host's window.
    virtual bool open(void* parentWindow) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual void idle() {}

    /// Input that the host passes on. Each answers whether the editor used it.
    virtual bool onKeyDown(const VstKeyCode&) { return false; }
    virtual bool onWheel(float /*distance*/) { return false; }
    virtual bool setKnobMode(int /*mode*/) { return false; }

    /// [any thread] A parameter has taken a new normalised value. Must not wait, nor call the effect back.
    virtual void setParameter(int /*index*/, float /*value*/) {}
};

} // namespace vst
