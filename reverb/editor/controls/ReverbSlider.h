#pragma once

#include "platform/gui/controls/CSlider.h"

namespace reverb {

/// A fader with a lit track. A column on its left points at the default value and shows how far the handle is from it.
class CReverbSlider final : public gui::CSlider
{
public:
    /// Where the light in the track starts.
    enum class Origin
    {
        Bottom,
        Middle
    };

    /// `size` is the handle's column; the marker column is added on its left.
    CReverbSlider(const gui::CRect& size, gui::CControlListener* controlListener, int controlTag,
                  gui::SharedBitmap handleImage, gui::SharedBitmap trackImage, Origin trackOrigin);

    void draw(gui::CDrawContext& context) override;

private:
    gui::CRect getLitTrack(const gui::CRect& handleRect) const;
    int getMarkerRow(float markedValue) const;
    std::uint8_t getMarkerBrightness(int distance) const;

    gui::SharedBitmap handleBitmap;
    gui::SharedBitmap trackBitmap;
    Origin origin;
};

} // namespace reverb
