#pragma once

#include "platform/gui/controls/CControl.h"
#include "platform/gui/views/CViewContainer.h"
#include "reverb/editor/logic/Metering.h"

#include <array>

namespace reverb {

/// The two images of something that lights up.
struct LampImages
{
    gui::SharedBitmap lit;
    gui::SharedBitmap unlit;
};

/// A column of segments with a white peak marker.
class CLevelMeter final : public gui::CView
{
public:
    CLevelMeter(const gui::CRect& size, LampImages strips);

    /// Takes a linear level and the tick count; redraws when that changes what is shown.
    void setLevel(float level, std::uint32_t now);

    void draw(gui::CDrawContext& context) override;

private:
    LampImages images;
    MeterBallistics ballistics;
    MeterSegments reading;
};

/// A light that an over turns on. It tells its listener when it is clicked.
class CClipLight final : public gui::CControl
{
public:
    CClipLight(const gui::CRect& size, gui::CControlListener* controlListener, int controlTag, LampImages lampImages);

    void setClip(bool clipped, std::uint32_t now);
    void clear();
    void setHoldMode(int mode) { hold.setHoldMode(mode); }

    void draw(gui::CDrawContext& context) override;
    gui::MouseResult mouse(const gui::MouseEvent& event) override;

private:
    void showHold() { setValue(hold.isLit() ? 1.0f : 0.0f); }

    LampImages images;
    ClipHold hold;
};

/// What one channel's meter and clip light are fed with.
struct ChannelLevel
{
    float peak = 0.0f;
    bool clipped = false;
};

/// A left and a right meter, each under its clip light. A click on either light clears both.
class CMeterPair final : public gui::CViewContainer, private gui::CControlListener
{
public:
    CMeterPair(const gui::CRect& size, gui::SharedBitmap backgroundImage, const LampImages& meterImages,
               const LampImages& lightImages);

    void setLevels(ChannelLevel left, ChannelLevel right, std::uint32_t now);
    void setHoldMode(int mode);
    void resetClips();

private:
    struct Channel
    {
        CLevelMeter& meter;
        CClipLight& light;

        void show(ChannelLevel level, std::uint32_t now) const;
    };

    Channel addChannel(int x, const LampImages& meterImages, const LampImages& lightImages);
    void valueChanged(gui::CControl& control) override;

    std::array<Channel, 2> channels;
};

} // namespace reverb
