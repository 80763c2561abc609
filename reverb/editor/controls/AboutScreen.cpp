#include "reverb/editor/controls/AboutScreen.h"

namespace reverb {

namespace {

constexpr int kVersionTop = 160;
constexpr int kBuildTop = 185;
constexpr int kBuildBottom = 200;
constexpr gui::TextStyle kTextStyle{gui::kFont3, gui::kWhite};

gui::CRect centredIn(const gui::CRect& area, const gui::CBitmap& image)
{
    return image.getBounds().movedBy({(area.width() - image.getWidth()) / 2, (area.height() - image.getHeight()) / 2});
}

} // namespace

CAboutScreen::CAboutScreen(const gui::CRect& background, gui::SharedBitmap aboutImage, std::string version)
    : CSplashScreen({}, nullptr, gui::kNoTag, centredIn(background, *aboutImage)), image(std::move(aboutImage)),
      versionText(std::move(version))
{}

void CAboutScreen::drawPanel(gui::CDrawContext& context)
{
    context.drawBitmap(*image, getBounds());
    context.drawString(versionText, {0, kVersionTop, getWidth(), kBuildTop}, kTextStyle);
    context.drawString("Built on " __DATE__ " at " __TIME__, {0, kBuildTop, getWidth(), kBuildBottom}, kTextStyle);
}

} // namespace reverb
