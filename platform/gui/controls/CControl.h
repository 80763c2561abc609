#pragma once

#include "platform/gui/views/CView.h"

namespace gui {

class CControl;

/// Hears what the user does to controls.
class CControlListener
{
public:
    virtual void valueChanged(CControl& control) = 0;

protected:
    ~CControlListener() = default;
};

/// The tag of a control that stands for no parameter.
constexpr int kNoTag = -1;

/// Limits a value to 0..1. Anything that is not a number counts as 0.
constexpr float limitToRange(float value)
{
    return value > 0.0f ? std::min(value, 1.0f) : 0.0f;
}

/// A view with a value, normally from 0 to 1, and a tag by which its listener knows it.
class CControl : public CView
{
public:
    /// The listener may be null.
    CControl(const CRect& size, CControlListener* controlListener, int controlTag);

    /// Shows a value without telling the listener; redraws when it differs from the last.
    virtual void setValue(float newValue);
    float getValue() const { return value; }

    /// Brings the value back into the range 0 to 1.
    virtual void bounceValue();

    void setDefaultValue(float newDefault);
    float getDefaultValue() const { return defaultValue; }

    int getTag() const { return tag; }

    /// Bracket a gesture, so that the host records it as one.
    virtual void beginEdit();
    virtual void endEdit();

protected:
    /// Takes a value without a redraw, for a control that paces its own.
    void storeValue(float newValue) { value = newValue; }

    /// Tells the listener, unless the editor has been closed meanwhile.
    void notifyListener();

    /// Takes a value from the user, limited to the range, and tells the listener if that changed anything.
    void changeValue(float newValue);

    /// `changeValue` as a gesture of its own.
    void editValue(float newValue);

    /// A step of the wheel: a gesture of its own, or nothing at all at the end of the range.
    void nudgeValue(float step);

    /// Answers a Control-click by going to the default value, and tells the listener even if it was there already.
    /// True when the event was such a click.
    virtual bool checkDefaultValue(const MouseEvent& event);

    /// The mode that the host or the editor has chosen for knobs.
    KnobMode getKnobMode();

private:
    CControlListener* listener;
    int tag;
    float value = 0.0f;
    float defaultValue = 0.5f;
};

} // namespace gui
