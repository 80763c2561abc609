#pragma once

#include "platform/gui/controls/CControl.h"

#include <string>

namespace reverb {

/// A button drawn from a film strip of four frames, one below the other: off, off and pressed, on, on and pressed.
class CAnimatedControl : public gui::CControl
{
public:
    static constexpr int kFrameCount = 4;

    CAnimatedControl(const gui::CRect& size, gui::CControlListener* controlListener, int controlTag,
                     gui::SharedBitmap filmStrip);

    /// Above 0.5 is on; the control holds exactly 0 or 1.
    void setValue(float newValue) override;
    bool isOn() const { return getValue() != 0.0f; }

    void draw(gui::CDrawContext& context) override;
    void mouseReleased(gui::DragEnd how) override;

protected:
    void setPressed(bool down);
    bool isPressed() const { return pressed; }
    virtual int getFrameIndex() const;

private:
    gui::SharedBitmap strip;
    bool pressed = false;
};

/// An on/off switch. It goes on with the press and off with the release, so it is always lit under the finger.
class CSwitchControl : public CAnimatedControl
{
public:
    using CAnimatedControl::CAnimatedControl;

    gui::MouseResult mouse(const gui::MouseEvent& event) override;
    void mouseReleased(gui::DragEnd how) override;

protected:
    /// Whether a click at a point works the switch.
    virtual bool reactsAt(gui::CPoint where) const;

private:
    bool goingOff = false;
};

/// A pair of tabs: the right half switches on, the left half off.
class CTabSwitch final : public CSwitchControl
{
public:
    using CSwitchControl::CSwitchControl;

private:
    bool reactsAt(gui::CPoint where) const override;
};

/// A button of a `CSelectorGroup`: a click lights it, and it stays lit.
class CSelectorButton final : public CAnimatedControl
{
public:
    using CAnimatedControl::CAnimatedControl;

    gui::MouseResult mouse(const gui::MouseEvent& event) override;
};

/// A button with a caption that tells its listener of each press.
class CPushButton : public CAnimatedControl
{
public:
    CPushButton(const gui::CRect& size, gui::CControlListener* controlListener, int controlTag,
                gui::SharedBitmap filmStrip, std::string buttonCaption = {});

    void draw(gui::CDrawContext& context) override;
    gui::MouseResult mouse(const gui::MouseEvent& event) override;

private:
    int getFrameIndex() const override;

    std::string caption;
};

} // namespace reverb
