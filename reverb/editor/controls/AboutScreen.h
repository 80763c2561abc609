#pragma once

#include "platform/gui/controls/CSplashScreen.h"

#include <string>

namespace reverb {

/// The about picture with the version and the date of the build. Until it is opened it takes up no room.
class CAboutScreen final : public gui::CSplashScreen
{
public:
    /// The picture is shown in the middle of `background`.
    CAboutScreen(const gui::CRect& background, gui::SharedBitmap aboutImage, std::string version);

private:
    void drawPanel(gui::CDrawContext& context) override;

    gui::SharedBitmap image;
    std::string versionText;
};

} // namespace reverb
