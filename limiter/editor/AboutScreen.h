#pragma once

#include "limiter/effect/EffectBase.h"
#include "platform/gui/controls/CSplashScreen.h"

namespace limiter {

/// An area of the editor that a click turns into a panel with the product's name, maker and version.
class AboutScreen : public gui::CSplashScreen
{
public:
    /// The panel opens in the middle of `window`.
    AboutScreen(const gui::CRect& size, const gui::CRect& window, const EffectBase& describedEffect);

private:
    void drawPanel(gui::CDrawContext& context) override;

    const EffectBase& effect;
};

} // namespace limiter
